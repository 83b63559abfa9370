#pragma once
// ProbabilitiesForm: the modal window in which the strike probabilities of
// the advisory being entered are typed, one per strike-probability site, in
// a grid of the sites (last site first) with a two-digit box for the current
// row. OK hands the values back (Values); Cancel gives nothing.

#include <array>
#include <cstdint>

#include <QDialog>

#include "core/AdvyRec.h"
#include "core/ReferenceTables.h"

class QLabel;
class QLineEdit;
class QTableWidget;

class ProbabilitiesForm : public QDialog {
    Q_OBJECT
public:
    // values: percent per site 1..63 (entry 0 unused).
    ProbabilitiesForm(QWidget* parent, const ReferenceTables& tables,
                      const std::array<int16_t, kProbSiteCount + 1>& values);

    // The grid's values by site, as OK stores them.
    std::array<int16_t, kProbSiteCount + 1> Values() const;

    QTableWidget* ProbsGrid() const { return grid_; }
    QLineEdit* NewProbBox() const { return box_; }
    QLabel* LocationLabel() const { return location_; }
    // Makes grid row 1..63 the current row.
    void ChooseRow(int row);

private:
    void RowChanged();
    void BoxChanged();

    QTableWidget* grid_ = nullptr;
    QLineEdit* box_ = nullptr;
    QLabel* location_ = nullptr;
    std::array<int16_t, kProbSiteCount + 1> initial_{};
};
