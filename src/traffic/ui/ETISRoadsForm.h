#pragma once
// The road segments table: the segments of the state chosen in the band's
// state list (the states present in the network, alphabetical), ordered by
// estimated volume, largest first, or by road name; a row pick marks the
// segment on the map. The order chosen with "Volume" or "Alphabet." holds
// for the next state; every opening starts by volume.

#include <functional>

#include "traffic/ui/ETISTableForm.h"

class QComboBox;
class QLabel;

class ETISRoadsForm : public ETISTableForm {
    Q_OBJECT
public:
    using RowsOfState = std::function<std::vector<ETISTableRow>(const QString& stateName)>;

    // stateNames: the list's entries; rowsOf: the road filler for a state name.
    ETISRoadsForm(QWidget* owner, QPoint topLeft, const QString& captionDate, const QString& captionTime,
                  const QStringList& stateNames, RowsOfState rowsOf);

    QComboBox* StateList() const { return stateList_; }
    QPushButton* SortByVolumeButton() const { return volumeBtn_; }
    QPushButton* SortAlphabeticalButton() const { return alphaBtn_; }
    bool SortedByVolume() const { return byVolume_; }

    // StateList_Click: the rows of the chosen entry in the remembered order.
    void ChooseState(int index);
    void SortByVolume();
    void SortAlphabetical();

protected:
    void LayoutBand(int bandTop) override;

private:
    void ApplyOrder();
    RowsOfState rowsOf_;
    QLabel* stateLabel_ = nullptr;
    QComboBox* stateList_ = nullptr;
    QLabel* sortLabel_ = nullptr;
    QPushButton* volumeBtn_ = nullptr;
    QPushButton* alphaBtn_ = nullptr;
    bool byVolume_ = true;
};
