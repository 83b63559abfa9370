#pragma once
// The map canvas: what the map layers draw on. It keeps the drawing state the
// layers rely on between calls (pen and fill settings, font, current
// position, the degree scale) and offers two sets of drawing calls:
//
//  - map-unit calls (x = longitude west-positive, y = latitude, degrees),
//    placed through the degree scale: Print, Line, LineBox, Circle, PSet,
//    TextWidth/TextHeight;
//  - device calls in whole canvas pixels: Polygon, PolyPolygon, Polyline,
//    PolyPolyline, Rectangle, Ellipse, regions. Their pen is the foreground
//    colour, draw width and line style; their brush is the brush selected by
//    SelectSolidBrush, or else the fill colour and fill style.
//
// A canvas either owns an image (the main window's map, test and export
// renders) or paints on a borrowed device (a printer, a widget). Only a canvas
// with its own image keeps a picture: Clear() shows the kept picture, or the
// background colour when none is kept. Dropping the kept picture is how the
// base map is marked stale (together with MapState::BaseMapCached = 0).
//
// Colours are stored colour values (red + 256 x green + 65536 x blue, palette
// flag allowed; see MapColor.h). Drawing is not antialiased, so a pixel is
// either painted or not, as the point-in-region tests and the pixel checks of
// the tests expect. The canvas paints with one QPainter that stays active for
// the canvas's life; Painter() gives it to layers that need Qt directly (they
// must leave its state as they found it, save()/restore()).

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QSize>
#include <QString>

#include "basemap/MapColor.h"
#include "basemap/MapExtent.h"
#include "basemap/MapRegion.h"
#include "basemap/MapTransform.h"

class QPaintDevice;

class MapCanvas {
public:
    // Fill style of boxes, circles and the canvas brush.
    enum FillStyle : int16_t {
        FillSolid = 0,
        FillTransparent = 1,
        FillHorizontalLine = 2,
        FillVerticalLine = 3,
        FillUpwardDiagonal = 4,
        FillDownwardDiagonal = 5,
        FillCross = 6,
        FillDiagonalCross = 7,
    };
    // Line style of the pen. Styles other than solid apply to 1-pixel lines;
    // wider lines are drawn solid.
    enum DrawStyle : int16_t {
        LineSolid = 0,
        LineDash = 1,
        LineDot = 2,
        LineDashDot = 3,
        LineDashDotDot = 4,
        LineTransparent = 5,
        LineInsideSolid = 6,
    };
    // Draw mode: how the pen and fills combine with what is there.
    enum DrawMode : int16_t {
        ModeInvert = 6,    // every painted pixel becomes its inverse; drawing twice restores it
        ModeXorPen = 7,    // pixel xor pen colour
        ModeCopyPen = 13,  // the pen colour (normal drawing)
    };
    enum PolyFill : int16_t { FillAlternate = 1, FillWinding = 2 };

    // A canvas with its own image of size pixels (width, height >= 1),
    // cleared to white. The image is in 32-bit RGB.
    explicit MapCanvas(QSize size);
    // A canvas painting on a borrowed device; device must outlive the canvas.
    // Such a canvas keeps no picture. It paints from construction to
    // destruction: on a widget, make it inside the paint event; on a printer,
    // its destruction ends the page output.
    explicit MapCanvas(QPaintDevice& device);
    ~MapCanvas();
    MapCanvas(const MapCanvas&) = delete;
    MapCanvas& operator=(const MapCanvas&) = delete;

    QSize Size() const { return size_; }
    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    QRect Rect() const { return QRect(QPoint(0, 0), size_); }
    bool OwnsImage() const { return ownsImage_; }
    // The drawing of a canvas with its own image (null for a borrowed device).
    // A reference into the live drawing: copy it (QImage::copy) to keep it.
    const QImage& Image() const { return image_; }
    // Draws the image at the painter's origin, as drawImage(0, 0, Image())
    // draws it. A window's paint draws into its backing store's image: when
    // that image takes the canvas's pixels as they are (32-bit RGB or
    // premultiplied ARGB, the canvas's pixel ratio) and the painter only
    // moves them by whole pixels, the rows inside the paint's region are
    // copied there in bands on the kept threads, not by the painter alone.
    void PaintOnto(QPainter& painter) const;
    // A canvas with its own image gets a new blank image of the new size; the
    // kept picture is dropped and the scale must be set again.
    void Resize(QSize size);
    // Smooth lines and fills (antialiasing) for the screen; off by default,
    // so that printed and exported maps and pixel checks see whole pixels.
    // Text is always smoothed. Kept across Resize.
    void SetAntialiasing(bool on);
    bool Antialiasing() const { return antialiasing_; }
    QPainter& Painter() { return *painter_; }
    // The device painted on (the image, or the borrowed device).
    QPaintDevice& Device();

    // --- degree scale -----------------------------------------------------
    // Maps the extent onto the whole canvas: LeftLon at x = 0, RightLon at
    // the right edge, TopLat at y = 0, BottomLat at the bottom edge.
    void SetScale(const MapExtent& extent);
    const MapTransform& Transform() const { return transform_; }
    // A width or height in map units as pixels (absolute values).
    double ScaleXToPixels(double mapWidth) const;
    double ScaleYToPixels(double mapHeight) const;

    // --- picture ----------------------------------------------------------
    // Everything drawn goes; the canvas shows the kept picture, or the
    // background colour. The current position returns to the top-left corner
    // of the scale.
    void Clear();
    // Clear() when nothing has been drawn since KeepPicture: the canvas
    // shows the kept picture already, so only the current position returns.
    void ClearShowingKeptPicture();
    void SetBackColor(uint32_t color) { backColor_ = color; }
    uint32_t BackColor() const { return backColor_; }
    // The drawing as it stands becomes the kept picture (own image only).
    // tag says what the picture shows (the caller's key of everything it was
    // drawn from), so that a caller can tell whether it is the picture it
    // wants; it is dropped with the picture.
    void KeepPicture(const QByteArray& tag = {});
    void DropPicture();
    // Makes ready, on a worker thread, the memory the next KeepPicture
    // copies into (own image only), so that the first picture kept meets no
    // page faults; a later Resize discards it. The screen's canvas calls it
    // as it is made: its first base map is kept at once.
    void PrepareKeptPicture();
    // Makes ready, on worker threads, the image of a canvas of size pixels
    // (cleared to white, every page touched), which the next canvas of that
    // size made with an image of its own takes instead of new memory when it
    // is finished by then, and the memory of that canvas's first kept
    // picture (PrepareKeptPicture) and of its first kept copy
    // (PrepareCopyMemory): the screen's map view calls it as soon
    // as it knows its size, so that its first paint does not fault in
    // screen-sized pictures page by page. A few sizes can be on the way at
    // once; a canvas made takes its own and drops the finished others.
    static void PrepareCanvasImage(QSize size);
    // Memory of the canvas's size and format (own image only) for one more
    // copy of the whole canvas that a caller keeps (the plotter's picture
    // under the plot it lays over a display's fills): PrepareCopyMemory
    // makes it ready on a worker, every page touched, unless it is ready or
    // on the way already; TakeCopyMemory hands it over once it is finished,
    // else gives a null image (the caller's copy then takes new memory,
    // which costs less than waiting for a worker that has not had its
    // turn). The canvas's first memory of this kind comes with the images
    // PrepareCanvasImage makes ready. A Resize discards it.
    void PrepareCopyMemory();
    QImage TakeCopyMemory();
    bool HasPicture() const { return keptPicture_ != nullptr; }
    const QByteArray& PictureTag() const { return pictureTag_; }
    // One more picture, set aside with its tag: the base map of the other
    // display of the same map, which a change of display mode and back
    // wants again. SetPictureAside moves the kept picture there (dropping
    // the one set aside before); TakePictureAside(tag) makes the picture set
    // aside under tag the kept one again, setting the kept one aside in its
    // place, and says whether there was one. Callers drop it with the map.
    void SetPictureAside();
    bool TakePictureAside(const QByteArray& tag);
    void DropPictureAside();
    bool HasPictureAside() const { return asidePicture_ != nullptr; }
    const QByteArray& PictureAsideTag() const { return asideTag_; }
    // Identifies the kept picture: changes whenever another is kept (0: none).
    qint64 PictureKey() const { return keptPicture_ ? keptPicture_->cacheKey() : 0; }
    // into := a copy of image, in into's own memory when that has image's
    // size and format and is shared with no other image (no fresh pages to
    // fault in for a whole canvas); else in new memory.
    static void CopyImageInto(QImage& into, const QImage& image);
    // A layer of size pixels to paint over the canvas: premultiplied ARGB,
    // every pixel transparent, and for a layer that is painted only here and
    // there (the coastal stripes) its memory is taken only where painted.
    static QImage NewLayerImage(QSize size);

    // --- drawing state as a value -----------------------------------------------
    // Pen, fill, font, poly-fill mode, brush and current position, so that a
    // caller that puts back a picture of its own can also put back the state
    // the drawing of that picture left.
    struct DrawState {
        uint32_t ForeColor, FillColor;
        int16_t FillStyle, DrawWidth, DrawStyle, DrawMode, PolyFillMode;
        std::optional<uint32_t> OwnBrush;
        QString FontName;
        double FontSize;
        bool FontBold;
        double CurrentX, CurrentY;
    };
    DrawState State() const;
    void SetState(const DrawState& s);
    // Paints image (of the canvas's size) over the whole canvas as it stands,
    // replacing every pixel.
    void PutImage(const QImage& image);
    // The same within rect alone (canvas pixels; the rest stays).
    void PutImage(const QImage& image, const QRect& rect);
    // Lays the opaque pixels of layer (premultiplied ARGB of the canvas's
    // size, whose every pixel is opaque or wholly transparent) within the
    // stretches of rows given (canvas pixels) onto the canvas, as painting
    // the layer there would: each opaque pixel replaces the canvas's, the
    // others leave it. False, drawing nothing, when the canvas paints on a
    // borrowed device or through a draw mode, clip, transform, opacity or
    // composition of its own: the caller paints the layer through the
    // painter then.
    bool LayOpaquePixels(const QImage& layer, const std::vector<QRect>& stretches);
    // Lays a line's coverage in the fore colour (opaque) onto the canvas, as
    // the painter blends a smooth line it strokes in the canvas's pen: cover
    // holds a byte (0 nothing, 255 whole) for each pixel of the stretches of
    // rows given (canvas pixels, one row each, in that order). The pen is
    // left applied as Polyline leaves it. False, drawing nothing, where
    // LayOpaquePixels would be refused: the caller strokes the line then.
    bool LayCoverage(const std::vector<QRect>& stretches, const std::vector<uint8_t>& cover);
    // Whether every pixel of the canvas (own image only) is image's pixel:
    // image is one the canvas's Image() was copied to earlier.
    bool Shows(const QImage& image) const;

    // --- pen, fill and font state -------------------------------------------
    uint32_t ForeColor() const { return foreColor_; }
    void SetForeColor(uint32_t color);
    uint32_t FillColor() const { return fillColor_; }
    void SetFillColor(uint32_t color);
    int16_t GetFillStyle() const { return fillStyle_; }
    void SetFillStyle(int16_t style);  // 0..7; other values count as transparent
    int16_t DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int16_t pixels);  // 1..32767; lower values become 1
    int16_t GetDrawStyle() const { return drawStyle_; }
    void SetDrawStyle(int16_t style);  // 0..6
    int16_t GetDrawMode() const { return drawMode_; }
    void SetDrawMode(int16_t mode);  // 6, 7 or 13; others draw as 13

    // Font face as the program names it ("Times New Roman", "Arial",
    // "Courier New"); drawn in its installed metric-compatible stand-in.
    QString FontName() const { return fontName_; }
    void SetFontName(const QString& name);
    double FontSize() const { return fontSize_; }  // points
    void SetFontSize(double points);               // points, > 0
    bool FontBold() const { return fontBold_; }
    void SetFontBold(bool bold);
    // The font drawn (needs a running QGuiApplication, as all text does).
    const QFont& Font() const;

    // Current position in map units (x = longitude, y = latitude).
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void SetCurrentX(double x) { currentX_ = x; }
    void SetCurrentY(double y) { currentY_ = y; }
    void SetCurrentPos(double x, double y)
    {
        currentX_ = x;
        currentY_ = y;
    }

    // --- map-unit drawing -----------------------------------------------------
    // Prints text with its top-left corner at the current position, in the
    // foreground colour on a transparent background. Lines joined by CR, LF
    // or CR LF print one under another. Afterwards the current position is at
    // the left edge of the scale, one line below (newLine), or just after the
    // text on the same line (!newLine).
    void Print(const QString& text, bool newLine = true);
    // Size of a text in map units, negative along the reversed axes (a width
    // is negative since x grows to the west). Several lines: the widest line,
    // the summed line heights.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    // The same in pixels (positive).
    QSizeF TextSizePixels(const QString& text) const;

    // A line between two map points in the given colour (or the foreground
    // colour), in the draw width and line style; the current position moves to
    // the end point.
    void Line(double x1, double y1, double x2, double y2);
    void Line(double x1, double y1, double x2, double y2, uint32_t color);
    // Box form: outline in color, inside by the fill settings.
    void LineBox(double x1, double y1, double x2, double y2, uint32_t color);
    // Box filled in color (outline and inside).
    void LineBoxFilled(double x1, double y1, double x2, double y2, uint32_t color);
    // Circle around (x, y); radius in horizontal map units (degrees of
    // longitude); round in pixels; outline in color, inside by the fill settings.
    void Circle(double x, double y, double radius, uint32_t color);
    // An ellipse of that radius across whose height is aspect times its width.
    void Circle(double x, double y, double radius, uint32_t color, double aspect);
    // An arc of that circle from start to end (radians counter-clockwise
    // from east, 0..2 pi); a negative angle also draws the radius to that
    // end, and with both negative the pie is filled by the fill settings.
    void CircleArc(double x, double y, double radius, uint32_t color, double start, double end, double aspect = 1.0);
    // One pixel at the map point.
    void PSet(double x, double y, uint32_t color);
    // The colour value of the pixel at the map point (own image only; the
    // background colour elsewhere or off the canvas).
    uint32_t PointColor(double x, double y) const;

    // --- device calls (pixels) ------------------------------------------------
    // Each returns false, drawing nothing, when its arguments do not describe
    // a shape (counts that do not fit the points, fewer points than needed);
    // layers stop drawing on false as they would on a failed device call.
    void SetPolyFillMode(int16_t mode)
    {
        polyFillMode_ = static_cast<int16_t>(mode == FillAlternate ? FillAlternate : FillWinding);
    }
    int16_t PolyFillMode() const { return polyFillMode_; }
    // Filled by the brush, outlined by the pen. counts: points per polygon.
    bool Polygon(const QPoint* points, int count);
    bool PolyPolygon(const QPoint* points, const int* counts, int polyCount);
    // Same, with the total point count checked against the counts. boxes
    // (optional, one per polygon): each polygon's bounding box in pixels, as
    // kept with projected pixels; a polygon wholly off the canvas is then
    // passed over without reading its points.
    bool PolyPolygon(const QPoint* points, int pointCount, const int* counts, int polyCount,
                     const QRect* boxes = nullptr);
    // The polygon (winding rule) in the fill colour's upward-diagonal hatch,
    // outlined by the pen, on the canvas's own image: the hatch's pixels
    // are those the pattern brush's aliased fill paints, whether the canvas
    // is smooth or not, and those that the aliased fill of leaveOut
    // (leaveOutCount points, none for nullptr) paints are left as they
    // were, for a shape filled over it crisp. The outline is smooth on a
    // smooth canvas. False, drawing nothing, when the fill is not that
    // hatch, the polygon has fewer than 3 points, the canvas paints on a
    // borrowed device or through a draw mode, clip or transform of its own,
    // or a polygon's corners lie too far out for its rows to be worked out:
    // the caller draws it through Polygon then.
    bool HatchPolygon(const QPoint* points, int count, const QPoint* leaveOut, int leaveOutCount);
    // The polygon (winding rule) filled crisp in the opaque fill colour and
    // outlined by the pen, as PolyPolygon draws one polygon on a smooth
    // canvas, with its rows set on the kept threads; false, drawing nothing,
    // where HatchPolygon would be, on a crisp canvas, or when the fill is not
    // solid and opaque.
    bool FillPolygonCrisp(const QPoint* points, int count);
    bool Polyline(const QPoint* points, int count);
    bool PolyPolyline(const QPoint* points, const int* counts, int lineCount);
    // boxes (optional, one per line): each line's bounding box in pixels,
    // as kept with projected pixels; without them the boxes are found here.
    // Lines wholly off the canvas are skipped, and a solid line that leaves
    // the canvas is drawn only along its stretches near the canvas: neither
    // changes a pixel of the canvas.
    bool PolyPolyline(const QPoint* points, int pointCount, const int* counts, int lineCount,
                      const QRect* boxes = nullptr);
    // Pixels left..right-1, top..bottom-1 (corners in any order), inside by
    // the brush and border by the pen.
    bool Rectangle(int left, int top, int right, int bottom);
    // The ellipse inscribed in the same box.
    bool Ellipse(int left, int top, int right, int bottom);

    // Brush of the device calls: a solid brush of color until
    // SelectCanvasBrush; changing the fill colour or style also ends it.
    void SelectSolidBrush(uint32_t color);
    void SelectCanvasBrush();
    bool HasOwnBrush() const { return ownBrush_.has_value(); }

    // Regions in pixels, winding rule unless the poly-fill mode is alternate.
    MapRegion MakePolygonRegion(const QPoint* points, int count) const;
    MapRegion MakePolyPolygonRegion(const QPoint* points, int pointCount, const int* counts, int polyCount) const;
    MapRegion MakeRectRegion(int left, int top, int right, int bottom) const;
    bool FillRegion(const MapRegion& region, uint32_t color);
    bool PaintRegion(const MapRegion& region);  // with the current brush
    // Border of the region, width x height pixels thick, in color.
    bool FrameRegion(const MapRegion& region, uint32_t color, int width = 1, int height = 1);
    // Limits drawing to the region; nullptr removes the limit.
    void SetClipRegion(const MapRegion* region);
    // Plain drawing: the device calls hand every point to the painter as
    // given, without the shortcuts that leave out points repeated where
    // they change no pixel, and every text to the painter to shape again.
    // For the tests that compare both pictures.
    void SetPlainDrawing(bool plain) { plainDrawing_ = plain; }
    bool PlainDrawing() const { return plainDrawing_; }
    // --- drawing in bands ----------------------------------------------------
    // Calls draw once for each of a few horizontal bands of the canvas's
    // rows, several bands at once (on the kept worker threads and on this
    // one), each on a canvas of its own that paints on this canvas's image
    // within the band's rows alone and starts from this canvas's drawing
    // state, smoothing, plain drawing and scale. The bands follow from the
    // canvas's height alone, so that the pixels never depend on how many
    // threads drew them. Afterwards this canvas takes the drawing state the
    // drawing left (every band's drawing leaves the same). draw may change
    // nothing but the band canvas it is given: the bands run at once.
    // A canvas on a borrowed device, a small one, one that paints through a
    // draw mode, clip, transform, opacity or composition of its own, and
    // one with bands turned off, calls draw(*this) once instead. Returns
    // when every band is drawn; what a band's drawing threw is thrown here.
    void DrawInBands(const std::function<void(MapCanvas&)>& draw);
    // Drawing in bands on (the default) or off, for the tests that compare
    // both pictures.
    void SetBandsAllowed(bool on) { bandsAllowed_ = on; }
    bool BandsAllowed() const { return bandsAllowed_; }
    // The rows of band i of n bands of a canvas height rows tall.
    static QRect BandRect(QSize size, int i, int n);
    // The bands a canvas of size is drawn in (1: drawn whole).
    static int BandCount(QSize size);
    // memcpy and a fill of 32-bit pixels, split over the kept threads when
    // large (a whole canvas).
    static void CopyBytes(void* to, const void* from, size_t bytes);
    static void FillPixels(uint32_t* to, size_t count, uint32_t value);
    // Runs piece(i) for each i in 0..count-1, on the kept threads and on
    // this one at once; returns when all are done (throwing what one threw).
    static void RunPieces(int count, std::function<void(int)> piece);

    // Limits drawing to whole pixels (smooth or not, each pixel of pixels
    // is drawn as without the limit); SetClipRegion(nullptr) removes it.
    void SetClipPixels(const QRegion& pixels);

private:
    bool SpareFits() const;
    // Whether a pixel can be set straight in the image's memory as the
    // painter would set it: the canvas's own 32-bit RGB image, not shared,
    // painted in the copy-pen mode with no clip, transform, opacity or
    // composition of the painter's own.
    bool PaintsStraightOnImage() const;
    // The painter sets pixels as they are drawn: the copy-pen mode, no
    // transform, opacity or composition of its own (its clip aside).
    bool PaintsPlainly() const;
    // Sets the pixels of the polygon's rows (less those of leaveOut) with
    // paint(row, y, from, to) for each run [from, to) of row y, the rows in
    // pieces on the kept threads at once, then outlines the polygon with
    // the pen: HatchPolygon's and FillPolygonCrisp's drawing.
    bool PaintPolygonRows(const QPoint* points, int count, const QPoint* leaveOut, int leaveOutCount,
                          const std::function<void(QRgb* row, int y, int from, int to)>& paint);
    // Lays a smooth line of the draw width (more than a pixel) through
    // count points (one stroke, round ends and joins) in an opaque colour
    // straight on the canvas's own image or a band's view of it; false when
    // it leaves it to the painter.
    bool LayWidePolyline(const QPoint* points, int count, QRgb color);
    // The image a drawing straight in memory goes to (within bounds_), or
    // null: the canvas's own, or the band's view a band canvas paints on.
    QImage* StraightImage();
    QImage* bandView_ = nullptr;                 // the band's view, on a band canvas
    std::vector<uint8_t> wideCover_;             // LayWidePolyline's coverage, all 0 between lines
    std::vector<std::pair<int, int>> wideRows_;  // its columns touched in each row
    // Whether DrawInBands draws in bands; and its drawing there.
    bool DrawsInBands() const;
    void RunInBands(const std::function<void(MapCanvas&)>& draw);
    void BeginPainting(QPaintDevice* device);
    void ApplyPen();
    void ApplyBrush();
    void ApplyPenColor(uint32_t color);
    void ApplyMode();
    QBrush CanvasBrush() const;
    QPen MakePen(uint32_t color) const;

    bool ownsImage_ = false;
    bool antialiasing_ = false;
    QImage image_;
    QPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    QSize size_;
    std::unique_ptr<QImage> keptPicture_;
    // Memory of the canvas's size for the next kept picture: the one kept
    // before, or the one made ready by PrepareKeptPicture (spareReady_).
    QImage spare_;
    std::future<QImage> spareReady_;
    std::future<QImage> copyReady_;  // PrepareCopyMemory's
    QByteArray pictureTag_;
    std::unique_ptr<QImage> asidePicture_;
    QByteArray asideTag_;
    MapTransform transform_;
    MapExtent scale_;

    uint32_t backColor_ = mapcolor::White;
    uint32_t foreColor_ = mapcolor::Black;
    uint32_t fillColor_ = mapcolor::Black;
    int16_t fillStyle_ = FillTransparent;
    int16_t drawWidth_ = 1;
    int16_t drawStyle_ = LineSolid;
    int16_t drawMode_ = ModeCopyPen;
    int16_t polyFillMode_ = FillWinding;
    std::optional<uint32_t> ownBrush_;

    QString fontName_ = QStringLiteral("Times New Roman");
    double fontSize_ = 8.25;
    bool fontBold_ = false;
    mutable QFont font_;
    mutable bool fontDirty_ = true;
    struct KeptFont {
        QString name;
        double size;
        bool bold;
        QFont font;
        // Its metrics on the device of metricsDpi, and the advances of the
        // texts printed in it there (the map prints the same names at
        // every redraw; measuring one shapes it as much as drawing it).
        std::optional<QFontMetricsF> metrics;
        QSize metricsDpi;
        // The font and device resolution its texts are kept under.
        QString textsKey;
    };
    // A text's advance, and its glyphs as shaped on an image. Kept for every
    // canvas of a thread (a layer's canvas made for one redraw prints the
    // names the screen's canvas printed), under the font and resolution.
    struct KeptText {
        qreal advance = 0;
        int drawn = 0;  // times drawn before it was shaped
        bool shaped = false;
        qreal baseline = 0;  // the glyphs' baseline below their top
        QList<QGlyphRun> runs;
    };
    // The kept font drawn, with its metrics on the device painted on.
    KeptFont& PrintFont();
    // Shapes a line of text in font for this canvas's device into t's glyph
    // runs; leaves them empty where the painter is to draw the text itself.
    void ShapeText(const QFont& font, const QString& line, KeptText& t);
    static QHash<QString, KeptText>& ThreadTexts(const QString& fontKey);
    // The kept text of a line in texts (measured with fm the first time).
    static KeptText& KeptTextOf(QHash<QString, KeptText>& texts, const QFontMetricsF& fm, const QString& line);
    mutable std::vector<KeptFont> fonts_;
    mutable size_t fontIndex_ = 0;
    bool plainDrawing_ = false;
    bool bandsAllowed_ = true;
    // The pixels the drawing may change: the whole canvas, or a band's rows.
    QRect bounds_;
    // The canvases that draw the bands, kept with their painters: each
    // paints on a view of this canvas's image (remade when the image is).
    struct Band {
        QImage view;
        std::unique_ptr<MapCanvas> canvas;
    };
    std::vector<Band> bands_;
    std::vector<QPoint> compact_;    // reused by PolyPolygon: the polygons without repeated points
    std::vector<size_t> compactAt_;  // where each polygon begins in compact_ (one more: the end)
    std::vector<QPoint> bridged_;    // reused by PolyPolygon
    std::vector<QPoint> stretch_;    // reused by PolyPolygon's outlines
    std::vector<char> visible_;
    struct RectCache {
        uint32_t foreColor;
        int16_t drawStyle;
        uint32_t fillColor;
        int16_t fillStyle;
        std::optional<uint32_t> ownBrush;
        QPen pen;
        QBrush brush;
        QColor penColor = pen.color();
    };
    std::optional<RectCache> rectCache_;

    double currentX_ = 0;
    double currentY_ = 0;
};

// The installed family that stands in for a font the program names:
// Arial -> Liberation Sans, Times New Roman -> Liberation Serif,
// Courier New -> Liberation Mono; other names are returned unchanged.
QString StandInFontFamily(const QString& name);
