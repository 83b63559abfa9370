#pragma once
// The gage map image viewer: a river gage's map picture (maps\<id>.jpg) in
// a sizeable window with a zoom menu ("Normal Size" 100 %, "Zoom 25%" 125 %,
// "Zoom 50%" 150 %, "Zoom 100%" 200 %) and printing across the page width.
// A missing or unreadable image is reported and the window opens empty.

#include <functional>

#include <QDialog>
#include <QImage>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class Reporter;

class GageViewerForm : public QDialog {
    Q_OBJECT
public:
    // reporter must outlive the window; dockedAt: top-left corner in screen pixels.
    GageViewerForm(QWidget* owner, QPoint dockedAt, const QString& imageFile, Reporter& reporter);

    // The zoom entries: 100, 125, 150 or 200 percent.
    void SetZoom(int percent);
    int Zoom() const { return zoom_; }
    QAction* ZoomAction(int percent) const;
    const QImage& Image() const { return image_; }
    // Paints the image across the printer page (top offset of 1/20 of its
    // height on a portrait page).
    // The graphic on one page of printer; false when nothing was printed.
    bool PrintOn(QPrinter& printer) const;
    // The printer set-up and print commands use this printer; tests point
    // it at a file. null: the program's own printer dialog.
    void SetPrinter(QPrinter* printer) { printer_ = printer; }

private:
    void ShowImage();
    Reporter& reporter_;
    QImage image_;
    int zoom_ = 100;
    QScrollArea* area_ = nullptr;
    QLabel* label_ = nullptr;
    QAction* zoom100_ = nullptr;
    QAction* zoom125_ = nullptr;
    QAction* zoom150_ = nullptr;
    QAction* zoom200_ = nullptr;
    QPrinter* printer_ = nullptr;
};

// Where the printed image goes on a page of pageWidth x pageHeight units:
// the full width, its height by the image's aspect, H / 20 from the top on a
// portrait page and at the top on a landscape one.
QRectF GageImagePrintRect(QSize image, QSizeF page);
