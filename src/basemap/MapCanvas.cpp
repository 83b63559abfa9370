#include "basemap/MapCanvas.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QStringList>
#include <QTextLayout>

#include "basemap/VectorState.h"
#include "core/WorkAhead.h"

QString StandInFontFamily(const QString& name)
{
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("arial") || key == QLatin1String("ms sans serif") || key == QLatin1String("helvetica"))
        return QStringLiteral("Liberation Sans");
    if (key == QLatin1String("times new roman") || key == QLatin1String("times") || key == QLatin1String("ms serif"))
        return QStringLiteral("Liberation Serif");
    if (key == QLatin1String("courier new") || key == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    return name;
}

namespace {

QStringList SplitTextLines(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// Leaves out of the closed polygon q[0..n) every point that lies beyond
// one side (beyond(point) true), as do both of its neighbours; returns the
// count of the points kept, which stay in order at the front of q. Each run
// of points left out lies beyond that side with the points that now join
// across it, so the new edge lies beyond it too: on every point this side
// of it the polygon winds as before, and the fill there is the same. Only
// the points of the edges that reach this side stay, as they were.
template <class Beyond>
size_t DropPointsBeyond(QPoint* q, size_t n, Beyond beyond)
{
    if (n < 3)
        return n;
    const QPoint first = q[0];
    bool prevBeyond = beyond(q[n - 1]);
    bool curBeyond = beyond(first);
    size_t kept = 0;
    for (size_t k = 0; k < n; ++k) {
        // q[k + 1] is not yet written over: kept <= k.
        const QPoint cur = q[k];
        const bool nextBeyond = beyond(k + 1 < n ? q[k + 1] : first);
        if (!(prevBeyond && curBeyond && nextBeyond))
            q[kept++] = cur;
        prevBeyond = curBeyond;
        curBeyond = nextBeyond;
    }
    return kept;
}

bool CountsFit(int pointCount, const int* counts, int polyCount)
{
    if (counts == nullptr || polyCount <= 0)
        return false;
    long long total = 0;
    for (int i = 0; i < polyCount; ++i) {
        if (counts[i] < 0)
            return false;
        total += counts[i];
    }
    return pointCount < 0 || total <= pointCount;
}

// A picture of the canvas's size. Its memory is taken as it comes: asking
// for huge pages for it (MADV_HUGEPAGE) makes each first touch wait while
// the system compacts memory for a 2 MiB page whenever memory is fragmented,
// which made the first fill and the first kept copy of a screen-sized
// picture two to four times slower than with ordinary pages.
QImage NewPicture(QSize size)
{
    return QImage(size, QImage::Format_RGB32);
}

QImage NewTransparentLayer(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A copy of picture in memory of its own.
QImage CopyOfPicture(const QImage& picture)
{
    return picture.copy();
}

// Memory for a picture of the size, every page of it already touched, so
// that a copy into it meets no page faults.
QImage TouchedPicture(QSize size)
{
    QImage image = NewPicture(size);
    image.fill(0);
    return image;
}

// New canvases' white images, made ready ahead of the canvases
// (PrepareCanvasImage). A window being shown is resized more than once
// before its first paint, and only its last size is painted: each size asked
// for is made ready, a few at most, and taking one drops the others that are
// finished.
class PreparedCanvasImages {
public:
    void Prepare(QSize size)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        DropFinished(size);
        for (const Slot& s : slots_)
            if (s.size == size)
                return;
        if (slots_.size() + kPerSize > kMaxSlots)
            return;
        // The canvas's own image, the memory its first kept picture is
        // copied into (PrepareKeptPicture) and that of the first copy of it
        // a caller keeps (PrepareCopyMemory).
        for (int i = 0; i < kPerSize; ++i)
            slots_.push_back({size, RunAhead([size] {
                                  QImage image = NewPicture(size);
                                  image.fill(Qt::white);
                                  return image;
                              })});
    }

    // The image being made ready for size (invalid when there is none);
    // with readyOnly, only one already made.
    std::future<QImage> Take(QSize size, bool readyOnly)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        std::future<QImage> image;
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if (it->size == size &&
                (!readyOnly || it->image.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
                image = std::move(it->image);
                slots_.erase(it);
                break;
            }
        }
        if (image.valid())
            DropFinished(size);
        return image;
    }

private:
    static constexpr int kPerSize = 2;
    static constexpr size_t kMaxSlots = 3 * kPerSize;
    struct Slot {
        QSize size;
        std::future<QImage> image;
    };

    // Drops the finished images of other sizes than keep; one still being
    // made stays (dropping it would wait for it here).
    void DropFinished(QSize keep)
    {
        slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                                    [keep](Slot& s) {
                                        return s.size != keep &&
                                               s.image.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                                    }),
                     slots_.end());
    }

    std::mutex mutex_;
    std::vector<Slot> slots_;
};

PreparedCanvasImages& PreparedImage()
{
    static PreparedCanvasImages prepared;
    return prepared;
}

}  // namespace

MapCanvas::MapCanvas(QSize size) : ownsImage_(true)
{
    size_ = QSize(std::max(1, size.width()), std::max(1, size.height()));
    // Only an image already made: waiting for a worker that has not had its
    // turn yet would take longer than filling new memory here.
    if (std::future<QImage> prepared = PreparedImage().Take(size_, true); prepared.valid())
        image_ = prepared.get();
    if (image_.isNull()) {
        image_ = NewPicture(size_);
        image_.fill(Qt::white);
    }
    BeginPainting(&image_);
}

void MapCanvas::PrepareCanvasImage(QSize size)
{
    if (size.width() >= 1 && size.height() >= 1)
        PreparedImage().Prepare(size);
}

MapCanvas::MapCanvas(QPaintDevice& device) : ownsImage_(false), device_(&device)
{
    size_ = QSize(std::max(1, device.width()), std::max(1, device.height()));
    BeginPainting(&device);
}

MapCanvas::~MapCanvas()
{
    if (spareReady_.valid())
        spareReady_.wait();
    if (copyReady_.valid())
        copyReady_.wait();
    bands_.clear();
    if (painter_ && painter_->isActive())
        painter_->end();
}

void MapCanvas::BeginPainting(QPaintDevice* device)
{
    bounds_ = QRect(QPoint(0, 0), size_);
    painter_ = std::make_unique<QPainter>();
    painter_->begin(device);
    painter_->setRenderHint(QPainter::Antialiasing, antialiasing_);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setBackgroundMode(Qt::TransparentMode);
    fontDirty_ = true;
    ApplyMode();
}

void MapCanvas::SetAntialiasing(bool on)
{
    antialiasing_ = on;
    if (painter_ && painter_->isActive())
        painter_->setRenderHint(QPainter::Antialiasing, on);
}

QPaintDevice& MapCanvas::Device()
{
    return ownsImage_ ? static_cast<QPaintDevice&>(image_) : *device_;
}

void MapCanvas::Resize(QSize size)
{
    if (!ownsImage_)
        return;
    size = QSize(std::max(1, size.width()), std::max(1, size.height()));
    if (size == size_)
        return;
    painter_->end();
    bands_.clear();
    size_ = size;
    image_ = NewPicture(size_);
    image_.fill(ToQColor(backColor_));
    BeginPainting(&image_);
    DropPicture();
    DropPictureAside();
    // Memory of the old size serves no picture of the new one.
    spare_ = QImage();
    if (spareReady_.valid())
        spareReady_.wait();
    spareReady_ = {};
    if (copyReady_.valid())
        copyReady_.wait();
    copyReady_ = {};
    SetScale(scale_);
}

// --- scale ---------------------------------------------------------------------

void MapCanvas::SetScale(const MapExtent& extent)
{
    scale_ = extent;
    transform_ = MapTransform::FromExtent(extent, size_);
}

double MapCanvas::ScaleXToPixels(double mapWidth) const
{
    return std::abs(mapWidth * transform_.PixPerDegX());
}

double MapCanvas::ScaleYToPixels(double mapHeight) const
{
    return std::abs(mapHeight * transform_.PixPerDegY());
}

// --- picture -------------------------------------------------------------------

void MapCanvas::Clear()
{
    // The canvas's own image, cleared straight in memory (by several threads
    // at once: it is a whole screen at every redraw) as the painter would
    // clear it: the kept picture's pixels as they are, or the background
    // colour opaque.
    if (ownsImage_ && image_.format() == QImage::Format_RGB32 && painter_->transform().isIdentity() &&
        (!keptPicture_ || (keptPicture_->size() == size_ && keptPicture_->format() == QImage::Format_RGB32 &&
                           keptPicture_->bytesPerLine() == image_.bytesPerLine()))) {
        const size_t bytes = static_cast<size_t>(image_.sizeInBytes());
        if (keptPicture_)
            CopyBytes(image_.bits(), keptPicture_->constBits(), bytes);
        else
            FillPixels(reinterpret_cast<uint32_t*>(image_.bits()), bytes / sizeof(uint32_t),
                       ToQColor(backColor_).rgb());
        currentX_ = scale_.LeftLon;
        currentY_ = scale_.TopLat;
        return;
    }
    painter_->save();
    painter_->setClipping(false);
    painter_->setCompositionMode(QPainter::CompositionMode_Source);
    // A kept picture of the canvas's size covers every pixel by itself.
    if (!keptPicture_ || keptPicture_->size() != size_ || keptPicture_->hasAlphaChannel())
        painter_->fillRect(Rect(), ToQColor(backColor_));
    if (keptPicture_)
        painter_->drawImage(QPoint(0, 0), *keptPicture_);
    painter_->restore();
    currentX_ = scale_.LeftLon;
    currentY_ = scale_.TopLat;
}

void MapCanvas::PrepareKeptPicture()
{
    if (!ownsImage_ || spareReady_.valid() || SpareFits())
        return;
    spareReady_ = PreparedImage().Take(size_, false);
    if (!spareReady_.valid())
        spareReady_ = RunAhead([size = size_] { return TouchedPicture(size); });
}

void MapCanvas::PrepareCopyMemory()
{
    if (!ownsImage_ || copyReady_.valid())
        return;
    copyReady_ = PreparedImage().Take(size_, false);
    if (!copyReady_.valid())
        copyReady_ = RunAhead([size = size_] { return TouchedPicture(size); });
}

QImage MapCanvas::TakeCopyMemory()
{
    if (!copyReady_.valid() || copyReady_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return QImage();
    QImage memory = copyReady_.get();
    if (memory.size() != size_ || memory.format() != image_.format() || memory.bytesPerLine() != image_.bytesPerLine())
        return QImage();
    return memory;
}

bool MapCanvas::SpareFits() const
{
    return !spare_.isNull() && spare_.size() == size_ && spare_.format() == image_.format() &&
           spare_.bytesPerLine() == image_.bytesPerLine() && spare_.isDetached();
}

void MapCanvas::ClearShowingKeptPicture()
{
    currentX_ = scale_.LeftLon;
    currentY_ = scale_.TopLat;
}

void MapCanvas::KeepPicture(const QByteArray& tag)
{
    if (!ownsImage_)
        return;
    // The memory of the picture kept before, or made ready beforehand, takes
    // the copy: a screen-sized picture in new memory costs a page fault for
    // every 4 KiB it spans.
    if (keptPicture_) {
        spare_ = std::move(*keptPicture_);
        keptPicture_.reset();
    }
    // Memory still being made ready (its worker busy with other work begun
    // ahead) is not waited for: a copy into new memory takes less. Once
    // ready it is taken, or let go when the picture kept before serves.
    if (spareReady_.valid() && spareReady_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        QImage prepared = spareReady_.get();
        if (!SpareFits())
            spare_ = std::move(prepared);
    }
    if (SpareFits()) {
        CopyBytes(spare_.bits(), image_.constBits(), static_cast<size_t>(image_.sizeInBytes()));
        spare_.setDotsPerMeterX(image_.dotsPerMeterX());
        spare_.setDotsPerMeterY(image_.dotsPerMeterY());
        spare_.setDevicePixelRatio(image_.devicePixelRatio());
        spare_.setOffset(image_.offset());
        keptPicture_ = std::make_unique<QImage>(std::move(spare_));
        spare_ = QImage();
    } else {
        spare_ = QImage();
        keptPicture_ = std::make_unique<QImage>(image_.copy());
    }
    pictureTag_ = tag;
}

void MapCanvas::DropPicture()
{
    // The memory stays for the next picture kept at this size.
    if (keptPicture_)
        spare_ = std::move(*keptPicture_);
    keptPicture_.reset();
    pictureTag_.clear();
}

void MapCanvas::SetPictureAside()
{
    DropPictureAside();
    asidePicture_ = std::move(keptPicture_);
    asideTag_ = asidePicture_ ? pictureTag_ : QByteArray();
    pictureTag_.clear();
}

bool MapCanvas::TakePictureAside(const QByteArray& tag)
{
    if (!asidePicture_ || asideTag_ != tag)
        return false;
    std::swap(asidePicture_, keptPicture_);
    std::swap(asideTag_, pictureTag_);
    if (!asidePicture_)
        asideTag_.clear();
    return true;
}

void MapCanvas::DropPictureAside()
{
    // Its memory serves the next picture kept when none waits for that.
    if (asidePicture_ && spare_.isNull())
        spare_ = std::move(*asidePicture_);
    asidePicture_.reset();
    asideTag_.clear();
}

QImage MapCanvas::NewLayerImage(QSize size)
{
    return NewTransparentLayer(QSize(std::max(1, size.width()), std::max(1, size.height())));
}

void MapCanvas::CopyImageInto(QImage& into, const QImage& image)
{
    if (into.isNull() || !into.isDetached() || into.size() != image.size() || into.format() != image.format() ||
        into.bytesPerLine() != image.bytesPerLine()) {
        into = CopyOfPicture(image);
        return;
    }
    const size_t row = static_cast<size_t>(image.width()) * static_cast<size_t>(image.depth() / 8);
    uchar* bits = into.bits();
    if (static_cast<size_t>(image.bytesPerLine()) == row) {
        CopyBytes(bits, image.constBits(), static_cast<size_t>(image.sizeInBytes()));
    } else {
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(bits + static_cast<size_t>(y) * static_cast<size_t>(into.bytesPerLine()),
                        image.constScanLine(y), row);
    }
    into.setColorTable(image.colorTable());
    into.setDotsPerMeterX(image.dotsPerMeterX());
    into.setDotsPerMeterY(image.dotsPerMeterY());
    into.setDevicePixelRatio(image.devicePixelRatio());
    into.setOffset(image.offset());
}

MapCanvas::DrawState MapCanvas::State() const
{
    return DrawState{foreColor_, fillColor_, fillStyle_, drawWidth_, drawStyle_, drawMode_, polyFillMode_,
                     ownBrush_,  fontName_,  fontSize_,  fontBold_,  currentX_,  currentY_};
}

void MapCanvas::SetState(const DrawState& s)
{
    foreColor_ = s.ForeColor;
    fillColor_ = s.FillColor;
    fillStyle_ = s.FillStyle;
    drawWidth_ = s.DrawWidth;
    drawStyle_ = s.DrawStyle;
    polyFillMode_ = s.PolyFillMode;
    ownBrush_ = s.OwnBrush;
    SetFontName(s.FontName);
    SetFontSize(s.FontSize);
    SetFontBold(s.FontBold);
    currentX_ = s.CurrentX;
    currentY_ = s.CurrentY;
    SetDrawMode(s.DrawMode);
}

void MapCanvas::PutImage(const QImage& image)
{
    painter_->save();
    painter_->setClipping(false);
    painter_->setCompositionMode(QPainter::CompositionMode_Source);
    painter_->drawImage(QPoint(0, 0), image);
    painter_->restore();
}

void MapCanvas::PutImage(const QImage& image, const QRect& rect)
{
    const QRect r = rect & Rect() & image.rect();
    if (r.isEmpty())
        return;
    painter_->save();
    painter_->setClipping(false);
    painter_->setCompositionMode(QPainter::CompositionMode_Source);
    painter_->drawImage(r.topLeft(), image, r);
    painter_->restore();
}

bool MapCanvas::Shows(const QImage& image) const
{
    if (!ownsImage_ || image.size() != image_.size() || image.format() != image_.format())
        return false;
    const size_t row = static_cast<size_t>(image_.width()) * static_cast<size_t>(image_.depth() / 8);
    if (image.bytesPerLine() == image_.bytesPerLine() && static_cast<size_t>(image_.bytesPerLine()) == row)
        return std::memcmp(image.constBits(), image_.constBits(), static_cast<size_t>(image_.sizeInBytes())) == 0;
    for (int y = 0; y < image_.height(); ++y)
        if (std::memcmp(image.constScanLine(y), image_.constScanLine(y), row) != 0)
            return false;
    return true;
}

// --- state ---------------------------------------------------------------------

void MapCanvas::SetForeColor(uint32_t color)
{
    foreColor_ = color;
}

void MapCanvas::SetFillColor(uint32_t color)
{
    fillColor_ = color;
    ownBrush_.reset();
}

void MapCanvas::SetFillStyle(int16_t style)
{
    fillStyle_ = (style >= FillSolid && style <= FillDiagonalCross) ? style : static_cast<int16_t>(FillTransparent);
    ownBrush_.reset();
}

void MapCanvas::SetDrawWidth(int16_t pixels)
{
    drawWidth_ = std::max<int16_t>(1, pixels);
}

void MapCanvas::SetDrawStyle(int16_t style)
{
    drawStyle_ = (style >= LineSolid && style <= LineInsideSolid) ? style : static_cast<int16_t>(LineSolid);
}

void MapCanvas::SetDrawMode(int16_t mode)
{
    drawMode_ = (mode == ModeInvert || mode == ModeXorPen) ? mode : static_cast<int16_t>(ModeCopyPen);
    ApplyMode();
}

void MapCanvas::SetFontName(const QString& name)
{
    if (name == fontName_)
        return;
    fontName_ = name;
    fontDirty_ = true;
}

void MapCanvas::SetFontSize(double points)
{
    if (!(points > 0) || points == fontSize_)
        return;
    fontSize_ = points;
    fontDirty_ = true;
}

void MapCanvas::SetFontBold(bool bold)
{
    if (bold == fontBold_)
        return;
    fontBold_ = bold;
    fontDirty_ = true;
}

const QFont& MapCanvas::Font() const
{
    if (fontDirty_) {
        // Layers switch between a few faces and sizes many times a redraw
        // (the place names do for every name); the fonts made are kept.
        auto it = std::find_if(fonts_.begin(), fonts_.end(), [this](const KeptFont& k) {
            return k.size == fontSize_ && k.bold == fontBold_ && k.name == fontName_;
        });
        if (it == fonts_.end()) {
            QFont f(StandInFontFamily(fontName_));
            f.setPointSizeF(fontSize_);
            f.setBold(fontBold_);
            f.setStyleStrategy(QFont::PreferDefault);
            if (fonts_.size() >= 16)
                fonts_.erase(fonts_.begin());
            fonts_.push_back(KeptFont{fontName_, fontSize_, fontBold_, f, std::nullopt, QSize(), {}});
            it = fonts_.end() - 1;
        }
        font_ = it->font;
        fontIndex_ = static_cast<size_t>(it - fonts_.begin());
        fontDirty_ = false;
    }
    return font_;
}

void MapCanvas::ApplyMode()
{
    if (!painter_->isActive() || painter_->paintEngine() == nullptr)
        return;
    const bool raster = painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    switch (drawMode_) {
        case ModeInvert:
            if (raster)
                painter_->setCompositionMode(QPainter::RasterOp_NotDestination);
            break;
        case ModeXorPen:
            if (raster)
                painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            break;
        default:
            painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
    }
}

QPen MapCanvas::MakePen(uint32_t color) const
{
    if (drawStyle_ == LineTransparent)
        return QPen(Qt::NoPen);
    QPen pen(ToQColor(color));
    pen.setWidth(drawWidth_);
    pen.setCosmetic(true);
    if (drawWidth_ > 1) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        // Dash patterns of 1-pixel lines, in pixels.
        switch (drawStyle_) {
            case LineDash:
                pen.setDashPattern({18, 6});
                break;
            case LineDot:
                pen.setDashPattern({3, 3});
                break;
            case LineDashDot:
                pen.setDashPattern({9, 6, 3, 6});
                break;
            case LineDashDotDot:
                pen.setDashPattern({9, 3, 3, 3, 3, 3});
                break;
            default:
                break;
        }
    }
    return pen;
}

QBrush MapCanvas::CanvasBrush() const
{
    if (ownBrush_)
        return QBrush(ToQColor(*ownBrush_));
    const QColor c = ToQColor(fillColor_);
    switch (fillStyle_) {
        case FillSolid:
            return QBrush(c);
        case FillHorizontalLine:
            return QBrush(c, Qt::HorPattern);
        case FillVerticalLine:
            return QBrush(c, Qt::VerPattern);
        case FillUpwardDiagonal:
            return QBrush(c, Qt::BDiagPattern);
        case FillDownwardDiagonal:
            return QBrush(c, Qt::FDiagPattern);
        case FillCross:
            return QBrush(c, Qt::CrossPattern);
        case FillDiagonalCross:
            return QBrush(c, Qt::DiagCrossPattern);
        default:
            return QBrush(Qt::NoBrush);
    }
}

void MapCanvas::ApplyPen()
{
    painter_->setPen(MakePen(foreColor_));
}

void MapCanvas::ApplyPenColor(uint32_t color)
{
    painter_->setPen(MakePen(color));
}

void MapCanvas::ApplyBrush()
{
    painter_->setBrush(CanvasBrush());
}

void MapCanvas::SelectSolidBrush(uint32_t color)
{
    ownBrush_ = color;
}

void MapCanvas::SelectCanvasBrush()
{
    ownBrush_.reset();
}

// --- map-unit drawing ---------------------------------------------------------

QSizeF MapCanvas::TextSizePixels(const QString& text) const
{
    // Measured as Print measures it: each line's advance is kept with the
    // font (the labels and boxes of a redraw measure the same texts again
    // at every redraw).
    KeptFont& font = const_cast<MapCanvas*>(this)->PrintFont();
    const QFontMetricsF& fm = *font.metrics;
    QHash<QString, KeptText>& texts = ThreadTexts(font.textsKey);
    const QStringList lines = SplitTextLines(text);
    double w = 0;
    for (const QString& l : lines)
        w = std::max(w, KeptTextOf(texts, fm, l).advance);
    return QSizeF(w, fm.height() * lines.size());
}

MapCanvas::KeptText& MapCanvas::KeptTextOf(QHash<QString, KeptText>& texts, const QFontMetricsF& fm,
                                           const QString& line)
{
    auto it = texts.find(line);
    if (it != texts.end())
        return *it;
    if (texts.size() >= 4096)
        texts.clear();
    KeptText t;
    t.advance = fm.horizontalAdvance(line);
    return *texts.insert(line, t);
}

double MapCanvas::TextWidth(const QString& text) const
{
    return TextSizePixels(text).width() * transform_.DegPerPixX();
}

double MapCanvas::TextHeight(const QString& text) const
{
    return TextSizePixels(text).height() * transform_.DegPerPixY();
}

MapCanvas::KeptFont& MapCanvas::PrintFont()
{
    Font();
    KeptFont& f = fonts_[fontIndex_];
    QPaintDevice* device = painter_->device();
    const QSize dpi(device->logicalDpiX(), device->logicalDpiY());
    if (!f.metrics || f.metricsDpi != dpi) {
        f.metrics.emplace(f.font, device);
        f.metricsDpi = dpi;
        f.textsKey = f.font.key() + QStringLiteral("@%1x%2").arg(dpi.width()).arg(dpi.height());
    }
    return f;
}

// The texts of this thread's canvases, by font and resolution: the glyphs
// shaped hold the font engine of the thread that shaped them.
QHash<QString, MapCanvas::KeptText>& MapCanvas::ThreadTexts(const QString& fontKey)
{
    thread_local QHash<QString, QHash<QString, KeptText>> fonts;
    auto it = fonts.find(fontKey);
    if (it == fonts.end()) {
        if (fonts.size() >= 64)
            fonts.clear();
        it = fonts.insert(fontKey, {});
    }
    return *it;
}

void MapCanvas::Print(const QString& text, bool newLine)
{
    KeptFont& font = PrintFont();
    painter_->setFont(font.font);
    painter_->setPen(QPen(ToQColor(foreColor_)));
    const QFontMetricsF& fm = *font.metrics;
    // The map prints the same names at every redraw: each is measured, and
    // on an image shaped, once. The glyphs shaped are drawn as the painter
    // draws the text (the same font engine and glyph positions); a device
    // of another kind (a printer's page, which keeps the characters) gets
    // the text itself.
    const QPaintEngine* engine = painter_->paintEngine();
    const bool shapedKept = !plainDrawing_ && engine != nullptr && engine->type() == QPaintEngine::Raster;
    QHash<QString, KeptText>& texts = ThreadTexts(font.textsKey);
    const auto kept = [&texts, &fm](const QString& l) -> KeptText& { return KeptTextOf(texts, fm, l); };
    // Most texts are one line.
    const QStringList lines =
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ? SplitTextLines(text) : QStringList{text};
    const double x = transform_.X(currentX_);
    double y = transform_.Y(currentY_);
    double lastWidth = 0;
    // A line of text wholly away from the painted pixels paints none of
    // them (a glyph reaches less than a line height beyond its advance).
    const double margin = fm.height() + 2;
    const QRectF paint = QRectF(Rect()).adjusted(-margin, -margin, margin, margin);
    for (const QString& l : lines) {
        KeptText& t = kept(l);
        lastWidth = t.advance;
        if (paint.intersects(QRectF(x, y, std::max(1.0, lastWidth), fm.height()))) {
            const QPointF baseline(x, y + fm.ascent());
            // A text is shaped for keeping when it is drawn a second time:
            // one drawn once (an advisory's own figures) costs no more than
            // the painter's drawing of it.
            if (shapedKept && !t.shaped && t.drawn++ > 0) {
                t.shaped = true;
                ShapeText(font.font, l, t);
            }
            // Glyphs that begin left of or above the canvas's first pixel are
            // clipped by the painter apart from its own shaping: the text
            // itself is drawn there.
            if (shapedKept && !t.runs.isEmpty() && x >= 0 && y >= 0) {
                for (const QGlyphRun& run : std::as_const(t.runs))
                    painter_->drawGlyphRun(QPointF(baseline.x(), baseline.y() - t.baseline), run);
            } else {
                painter_->drawText(baseline, l);
            }
        }
        y += fm.height();
    }
    if (newLine) {
        currentX_ = scale_.LeftLon;
        currentY_ = transform_.Lat(y);
    } else {
        currentX_ = transform_.Lon(x + lastWidth);
        currentY_ = transform_.Lat(y - fm.height());
    }
}

void MapCanvas::ShapeText(const QFont& font, const QString& line, KeptText& t)
{
    // Only a plain line of text: what the layout treats apart from the
    // painter's own drawing (tabs, controls, text that runs right to left)
    // is left to the painter.
    for (const QChar c : line) {
        switch (c.category()) {
            case QChar::Other_Control:
            case QChar::Other_Format:
            case QChar::Other_Surrogate:
                return;
            default:
                break;
        }
        switch (c.direction()) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirAN:
            case QChar::DirB:
            case QChar::DirS:
            case QChar::DirLRE:
            case QChar::DirLRO:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirPDF:
            case QChar::DirLRI:
            case QChar::DirRLI:
            case QChar::DirFSI:
            case QChar::DirPDI:
                return;
            default:
                break;
        }
    }
    if (painter_->layoutDirection() == Qt::RightToLeft)
        return;
    QTextLayout layout(line, font, painter_->device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine l = layout.createLine();
    if (!l.isValid()) {
        layout.endLayout();
        return;
    }
    l.setLineWidth(1e6);
    layout.endLayout();
    t.baseline = l.ascent();
    t.runs = layout.glyphRuns();
}

void MapCanvas::Line(double x1, double y1, double x2, double y2)
{
    Line(x1, y1, x2, y2, foreColor_);
}

void MapCanvas::Line(double x1, double y1, double x2, double y2, uint32_t color)
{
    QPen pen = MakePen(color);
    if (pen.style() != Qt::NoPen && drawWidth_ == 1)
        pen.setCapStyle(Qt::SquareCap);  // the end point is drawn too
    painter_->setPen(pen);
    const QPoint ends[2] = {QPoint(transform_.RoundX(x1), transform_.RoundY(y1)),
                            QPoint(transform_.RoundX(x2), transform_.RoundY(y2))};
    // A wide smooth line in an opaque colour is laid from its coverage.
    if (!(pen.style() != Qt::NoPen && drawWidth_ > 1 && antialiasing_ && pen.color().alpha() == 255 &&
          LayWidePolyline(ends, 2, pen.color().rgb())))
        painter_->drawLine(ends[0], ends[1]);
    currentX_ = x2;
    currentY_ = y2;
}

namespace {

// The painter's blend of an opaque colour c at coverage a over a pixel:
// c * a plus the pixel * (255 - a), each product rounded on its own.
uint32_t BlendOpaque(uint32_t c, uint32_t pixel, uint32_t a)
{
    const auto byteMul = [](uint32_t x, uint32_t k) {
        uint32_t t = (x & 0xff00ff) * k;
        t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
        x = ((x >> 8) & 0xff00ff) * k;
        x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & ~0xff00ffu;
        return x | t;
    };
    return byteMul(c, a) + byteMul(pixel, 255 - a);
}

}  // namespace

namespace {

// The pixels of within covered by a smooth line of width with round ends
// from a to b, as a shape: the points within half the width of the segment,
// each pixel covered by how far its centre lies inside the shape's edge (a
// pixel's width of smoothing). put(y, x, k) gets each pixel covered, k of
// 255 (1..255). False for a line from far off any canvas (the painter
// draws it then). The painter fills such a stroke at a cost that grows
// with the square of its length when it runs aslant: a forecast track's
// segments at a close zoom took a third of a redraw.
template <typename Put>
bool CoverWideSegment(QPoint from, QPoint to, double width, const QRect& within, Put&& put)
{
    const double reach = width / 2.0 + 0.5;
    const double ax = from.x(), ay = from.y(), bx = to.x(), by = to.y();
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    // The painter draws nothing from a point to itself.
    if (length2 == 0)
        return true;
    constexpr double kFar = 1e7;
    if (std::abs(ax) > kFar || std::abs(ay) > kFar || std::abs(bx) > kFar || std::abs(by) > kFar)
        return false;
    const QRect box = QRect(QPoint(static_cast<int>(std::floor(std::min(ax, bx) - reach)) - 1,
                                   static_cast<int>(std::floor(std::min(ay, by) - reach)) - 1),
                            QPoint(static_cast<int>(std::ceil(std::max(ax, bx) + reach)) + 1,
                                   static_cast<int>(std::ceil(std::max(ay, by) + reach)) + 1)) &
                      within;
    if (box.isEmpty())
        return true;
    const double length = std::sqrt(length2);
    const double ux = dx / length, uy = dy / length;
    // A centre nearer than reach - 1 is covered whole (255 of 255 once
    // rounded: within reach - 1 + 1/510).
    const double inside = std::max(0.0, reach - 1 - 1.0 / 512);
    const double inside2 = inside * inside, reach2 = reach * reach;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const double cy = y + 0.5;
        // The stretch of this row's centres the shape can reach: the two
        // round ends and the band between them, one stretch together (the
        // shape is convex).
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        const auto take = [&](double l, double h) {
            if (l <= h) {
                lo = std::min(lo, l);
                hi = std::max(hi, h);
            }
        };
        for (const auto& [px, py] : {std::pair{ax, ay}, std::pair{bx, by}}) {
            const double off = cy - py;
            if (std::abs(off) <= reach) {
                const double half = std::sqrt(reach * reach - off * off);
                take(px - half, px + half);
            }
        }
        {
            // Along the segment: 0 <= (p - a).u <= length; across it:
            // |(p - a).n| <= reach, n = (-uy, ux).
            double l = -std::numeric_limits<double>::infinity(), h = -l;
            const auto within = [&](double k, double c, double min, double max) {
                // min <= k * x + c <= max
                if (k == 0) {
                    if (c < min || c > max)
                        l = std::numeric_limits<double>::infinity();
                    return;
                }
                const double x0 = (min - c) / k, x1 = (max - c) / k;
                l = std::max(l, std::min(x0, x1));
                h = std::min(h, std::max(x0, x1));
            };
            within(ux, (cy - ay) * uy - ax * ux, 0, length);
            within(-uy, (cy - ay) * ux + ax * uy, -reach, reach);
            take(l, h);
        }
        if (!(lo <= hi))
            continue;
        const int x0 = std::max(box.left(), static_cast<int>(std::floor(lo - 0.5)));
        const int x1 = std::min(box.right(), static_cast<int>(std::ceil(hi - 0.5)));
        // A centre's distance along the segment from its start and across
        // it, one step of x at a time: beside the segment the distance to it
        // is the one across, beyond its ends the one to the nearer end.
        double along = (x0 + 0.5 - ax) * ux + (cy - ay) * uy;
        double across = -(x0 + 0.5 - ax) * uy + (cy - ay) * ux;
        for (int x = x0; x <= x1; ++x, along += ux, across -= uy) {
            double d2;
            if (along >= 0 && along <= length) {
                d2 = across * across;
            } else {
                const double ex = x + 0.5 - (along < 0 ? ax : bx), ey = cy - (along < 0 ? ay : by);
                d2 = ex * ex + ey * ey;
            }
            // Wholly inside, or outside: no root to take.
            if (d2 <= inside2) {
                put(y, x, 255u);
                continue;
            }
            if (d2 >= reach2)
                continue;
            const double cover = std::clamp(reach - std::sqrt(d2), 0.0, 1.0);
            const uint32_t k = static_cast<uint32_t>(cover * 255 + 0.5);
            if (k != 0)
                put(y, x, k);
        }
    }
    return true;
}

}  // namespace

bool MapCanvas::LayWidePolyline(const QPoint* points, int count, QRgb color)
{
    // The line's stroke is the union of its segments' (round ends make the
    // round joins): each pixel takes the coverage of the segment nearest
    // it, kept in wideCover_ until the whole line is covered, then blended
    // once, as the painter fills the one stroke.
    QImage* target = StraightImage();
    if (target == nullptr || count < 2)
        return false;
    const QRect rows = bounds_ & QRect(QPoint(0, 0), size_);
    if (rows.isEmpty())
        return true;
    const size_t w = static_cast<size_t>(size_.width());
    wideCover_.resize(w * static_cast<size_t>(rows.height()));
    wideRows_.assign(static_cast<size_t>(rows.height()), {INT_MAX, INT_MIN});
    uchar* const bits = target->bits();
    const size_t perLine = static_cast<size_t>(target->bytesPerLine());
    for (int k = 0; k + 1 < count; ++k) {
        const bool ok = CoverWideSegment(points[k], points[k + 1], drawWidth_, rows, [&](int y, int x, uint32_t c) {
            const size_t r = static_cast<size_t>(y - rows.top());
            uint8_t& have = wideCover_[r * w + static_cast<size_t>(x)];
            have = std::max<uint8_t>(have, static_cast<uint8_t>(c));
            auto& [a, b] = wideRows_[r];
            a = std::min(a, x);
            b = std::max(b, x);
        });
        if (!ok) {
            // A segment from far off: the cover so far is dropped and the
            // painter draws the line.
            for (size_t r = 0; r < wideRows_.size(); ++r)
                if (wideRows_[r].first <= wideRows_[r].second)
                    std::fill(wideCover_.begin() + static_cast<std::ptrdiff_t>(r * w + wideRows_[r].first),
                              wideCover_.begin() + static_cast<std::ptrdiff_t>(r * w + wideRows_[r].second + 1), 0);
            return false;
        }
    }
    for (size_t r = 0; r < wideRows_.size(); ++r) {
        const auto [a, b] = wideRows_[r];
        if (a > b)
            continue;
        QRgb* row = reinterpret_cast<QRgb*>(bits + static_cast<size_t>(rows.top() + static_cast<int>(r)) * perLine);
        uint8_t* cover = wideCover_.data() + r * w;
        for (int x = a; x <= b; ++x) {
            const uint32_t k = cover[x];
            if (k == 0)
                continue;
            row[x] = k == 255 ? color : BlendOpaque(color, row[x], k);
            cover[x] = 0;
        }
    }
    return true;
}

QImage* MapCanvas::StraightImage()
{
    // The canvas's own image as PaintsStraightOnImage allows it, or a band's
    // view of it, clipped to the band's rows alone.
    if (PaintsStraightOnImage())
        return &image_;
    if (bandView_ == nullptr || !PaintsPlainly() || bandView_->format() != QImage::Format_RGB32 ||
        !bandView_->isDetached() || painter_->clipRegion() != QRegion(bounds_))
        return nullptr;
    return bandView_;
}

void MapCanvas::LineBox(double x1, double y1, double x2, double y2, uint32_t color)
{
    const uint32_t saved = foreColor_;
    foreColor_ = color;
    Rectangle(transform_.RoundX(x1), transform_.RoundY(y1), transform_.RoundX(x2) + 1, transform_.RoundY(y2) + 1);
    foreColor_ = saved;
    currentX_ = x2;
    currentY_ = y2;
}

void MapCanvas::LineBoxFilled(double x1, double y1, double x2, double y2, uint32_t color)
{
    int l = transform_.RoundX(x1), t = transform_.RoundY(y1);
    int r = transform_.RoundX(x2), b = transform_.RoundY(y2);
    if (r < l)
        std::swap(l, r);
    if (b < t)
        std::swap(t, b);
    painter_->fillRect(QRect(l, t, r - l + 1, b - t + 1), ToQColor(color));
    currentX_ = x2;
    currentY_ = y2;
}

void MapCanvas::Circle(double x, double y, double radius, uint32_t color)
{
    Circle(x, y, radius, color, 1.0);
}

void MapCanvas::Circle(double x, double y, double radius, uint32_t color, double aspect)
{
    const QPoint c(transform_.RoundX(x), transform_.RoundY(y));
    double rx = std::abs(radius * transform_.PixPerDegX());
    double ry = rx;
    if (aspect > 0 && aspect < 1)
        ry = rx * aspect;
    else if (aspect > 1)
        rx = rx / aspect;
    painter_->setPen(MakePen(color));
    ApplyBrush();
    painter_->drawEllipse(QPointF(c), rx, ry);
    currentX_ = x;
    currentY_ = y;
}

void MapCanvas::CircleArc(double x, double y, double radius, uint32_t color, double start, double end, double aspect)
{
    const QPointF c(transform_.RoundX(x), transform_.RoundY(y));
    double rx = std::abs(radius * transform_.PixPerDegX());
    double ry = rx;
    if (aspect > 0 && aspect < 1)
        ry = rx * aspect;
    else if (aspect > 1)
        rx = rx / aspect;
    const bool lineStart = start < 0, lineEnd = end < 0;
    const double a0 = std::abs(start), a1 = std::abs(end);
    double span = a1 - a0;
    if (span <= 0)
        span += 2 * M_PI;
    const QRectF box(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    const int qa0 = static_cast<int>(std::lround(a0 * 180 / M_PI * 16));
    const int qspan = static_cast<int>(std::lround(span * 180 / M_PI * 16));
    painter_->setPen(MakePen(color));
    if (lineStart && lineEnd) {
        ApplyBrush();
        painter_->drawPie(box, qa0, qspan);
    } else {
        painter_->setBrush(Qt::NoBrush);
        painter_->drawArc(box, qa0, qspan);
        auto radiusTo = [&](double a) {
            painter_->drawLine(c, QPointF(c.x() + rx * std::cos(a), c.y() - ry * std::sin(a)));
        };
        if (lineStart)
            radiusTo(a0);
        if (lineEnd)
            radiusTo(a1);
    }
    currentX_ = x;
    currentY_ = y;
}

uint32_t MapCanvas::PointColor(double x, double y) const
{
    const QPoint p(transform_.RoundX(x), transform_.RoundY(y));
    if (!ownsImage_ || !image_.rect().contains(p))
        return backColor_;
    return FromQColor(QColor(image_.pixel(p)));
}

void MapCanvas::PSet(double x, double y, uint32_t color)
{
    const int w = drawWidth_;
    const int px = transform_.RoundX(x) - (w - 1) / 2;
    const int py = transform_.RoundY(y) - (w - 1) / 2;
    painter_->fillRect(QRect(px, py, w, w), ToQColor(color));
    currentX_ = x;
    currentY_ = y;
}

// --- device calls --------------------------------------------------------------

bool MapCanvas::Polygon(const QPoint* points, int count)
{
    if (points == nullptr || count < 2)
        return false;
    ApplyPen();
    ApplyBrush();
    painter_->drawPolygon(points, count, polyFillMode_ == FillAlternate ? Qt::OddEvenFill : Qt::WindingFill);
    return true;
}

bool MapCanvas::PolyPolygon(const QPoint* points, const int* counts, int polyCount)
{
    return PolyPolygon(points, -1, counts, polyCount);
}

bool MapCanvas::PolyPolygon(const QPoint* points, int pointCount, const int* counts, int polyCount, const QRect* boxes)
{
    if (points == nullptr || !CountsFit(pointCount, counts, polyCount))
        return false;
    // The fill rule acts on all polygons together: overlapping polygons of
    // one orientation fill as their union, and one drawn the other way inside
    // another cuts a hole. When every polygon on the canvas runs the same way
    // round, the winding rule fills their union, which polygon-by-polygon
    // fills give at the lowest cost. Otherwise they are filled as one outline:
    // each polygon is reached from the first point and left back to it along
    // the same line, and those two bridge edges cancel under either rule.
    // The pen then outlines each polygon on its own. A polygon of a few
    // pixels, whose direction the rounding to whole pixels may have turned,
    // counts as either.
    //
    // A polygon whose box lies wholly off the canvas changes no pixel of it
    // (its winding is zero everywhere outside it), so it is left out.
    constexpr long long kTinyTwiceArea = 16;
    const Qt::FillRule rule = polyFillMode_ == FillAlternate ? Qt::OddEvenFill : Qt::WindingFill;
    const QBrush brush = CanvasBrush();
    const QPen pen = MakePen(foreColor_);
    const int margin = drawWidth_ + 2;
    const int left = bounds_.left() - margin, top = bounds_.top() - margin, right = bounds_.right() + 1 + margin,
              bottom = bounds_.bottom() + 1 + margin;
    visible_.assign(static_cast<size_t>(polyCount), 0);
    // The polygons drawn, each without its repeated points (a point equal
    // to the one before it, and a last point equal to the first): an edge
    // of no length adds nothing to a fill under either rule, and about a
    // third of the coast's points round to the pixel before them at a wide
    // span. compactAt_[i] is where polygon i's points begin in compact_.
    ClearUpperVectorState();
    const bool compact = !plainDrawing_;
    size_t compactEnd = 0;
    if (compact) {
        long long total = 0;
        for (int i = 0; i < polyCount; ++i)
            total += counts[i];
        if (compact_.size() < static_cast<size_t>(total))
            compact_.resize(static_cast<size_t>(total));
        compactAt_.assign(static_cast<size_t>(polyCount) + 1, 0);
    }
    bool positive = false, negative = false;
    {
        // One pass over a polygon's points: its box, twice its area (edges
        // of no length add nothing to it) and, with compact, its points
        // without the repeated ones copied to out (their count returned),
        // without a branch on each point: a third of them repeat, at
        // random.
        const auto scan = [](const QPoint* p, int n, QPoint* out, int& x0, int& x1, int& y0, int& y1,
                             long long& twiceArea) {
            const QPoint first = p[0];
            QPoint prev = first;
            x0 = x1 = first.x();
            y0 = y1 = first.y();
            long long area = 0;
            size_t m = 1;
            if (out != nullptr)
                out[0] = first;
            for (int k = 1; k < n; ++k) {
                const QPoint q = p[k];
                x0 = std::min(x0, q.x());
                x1 = std::max(x1, q.x());
                y0 = std::min(y0, q.y());
                y1 = std::max(y1, q.y());
                area += static_cast<long long>(prev.x()) * q.y() - static_cast<long long>(q.x()) * prev.y();
                if (out != nullptr) {
                    out[m] = q;
                    m += q != prev ? 1 : 0;
                }
                prev = q;
            }
            area += static_cast<long long>(prev.x()) * first.y() - static_cast<long long>(first.x()) * prev.y();
            twiceArea = area;
            // A last point equal to the first closes nothing.
            if (m > 1 && prev == first)
                --m;
            return m;
        };
        int at = 0;
        for (int i = 0; i < polyCount; ++i) {
            const int n = counts[i];
            if (n >= 2) {
                const auto onCanvas = [&](int x0, int y0, int x1, int y1) {
                    return x1 >= left && x0 <= right && y1 >= top && y0 <= bottom;
                };
                if (boxes == nullptr ||
                    onCanvas(boxes[i].left(), boxes[i].top(), boxes[i].right(), boxes[i].bottom())) {
                    int x0, x1, y0, y1;
                    long long twiceArea;
                    const size_t m = scan(points + at, n, compact ? compact_.data() + compactEnd : nullptr, x0, x1, y0,
                                          y1, twiceArea);
                    const bool on = onCanvas(x0, y0, x1, y1);
                    visible_[static_cast<size_t>(i)] = on;
                    if (compact && on) {
                        // Points far off the drawn rows and columns are
                        // left out too, as the fill is the same without them
                        // there (a band of the canvas drawn on its own
                        // hands the painter only its own stretch of coast).
                        size_t kept = m;
                        QPoint* q = compact_.data() + compactEnd;
                        if (x0 < left)
                            kept = DropPointsBeyond(q, kept, [left](QPoint v) { return v.x() < left; });
                        if (x1 > right)
                            kept = DropPointsBeyond(q, kept, [right](QPoint v) { return v.x() > right; });
                        if (y0 < top)
                            kept = DropPointsBeyond(q, kept, [top](QPoint v) { return v.y() < top; });
                        if (y1 > bottom)
                            kept = DropPointsBeyond(q, kept, [bottom](QPoint v) { return v.y() > bottom; });
                        compactEnd += kept;
                    }
                    if (on && twiceArea > kTinyTwiceArea)
                        positive = true;
                    else if (on && twiceArea < -kTinyTwiceArea)
                        negative = true;
                }
            }
            at += n;
            if (compact)
                compactAt_[static_cast<size_t>(i) + 1] = compactEnd;
        }
    }
    // Polygon i's points as drawn.
    const auto drawnAt = [&](int i, int at) {
        return compact ? compact_.data() + compactAt_[static_cast<size_t>(i)] : points + at;
    };
    const auto drawnCount = [&](int i) {
        return compact ? static_cast<int>(compactAt_[static_cast<size_t>(i) + 1] - compactAt_[static_cast<size_t>(i)])
                       : counts[i];
    };
    // On a smooth canvas a fill that its outline will cover is painted
    // crisp: the smoothed outline hides its edge, and a smoothed fill of the
    // whole coast costs more than the outline itself.
    const bool crispFill = antialiasing_ && brush.style() != Qt::NoBrush && pen.style() != Qt::NoPen;
    if (crispFill)
        painter_->setRenderHint(QPainter::Antialiasing, false);
    if (brush.style() != Qt::NoBrush) {
        painter_->setPen(Qt::NoPen);
        painter_->setBrush(brush);
        if (rule == Qt::WindingFill && !(positive && negative)) {
            int at = 0;
            for (int i = 0; i < polyCount; ++i) {
                if (visible_[static_cast<size_t>(i)])
                    painter_->drawPolygon(drawnAt(i, at), drawnCount(i), rule);
                at += counts[i];
            }
        } else {
            bridged_.clear();
            int at = 0;
            QPoint anchor;
            bool first = true;
            for (int i = 0; i < polyCount; ++i) {
                if (visible_[static_cast<size_t>(i)]) {
                    const QPoint* p = drawnAt(i, at);
                    if (first) {
                        anchor = p[0];
                        first = false;
                    }
                    bridged_.insert(bridged_.end(), p, p + drawnCount(i));
                    bridged_.push_back(p[0]);
                    bridged_.push_back(anchor);
                }
                at += counts[i];
            }
            if (!bridged_.empty())
                painter_->drawPolygon(bridged_.data(), static_cast<int>(bridged_.size()), rule);
        }
    }
    if (crispFill)
        painter_->setRenderHint(QPainter::Antialiasing, true);
    if (pen.style() != Qt::NoPen) {
        painter_->setPen(pen);
        painter_->setBrush(Qt::NoBrush);
        // A solid outline that leaves the canvas is drawn only along its
        // stretches near it, as PolyPolyline draws a line: 1 pixel wide, or
        // wider on a crisp canvas (a smooth wide outline is filled as one
        // shape, where stretches drawn apart would each smooth the pixels
        // they share).
        const bool solid = drawWidth_ > 1 ? !antialiasing_ : drawStyle_ == LineSolid || drawStyle_ == LineInsideSolid;
        const auto near = [&](const QPoint& a, const QPoint& b) {
            return std::max(a.x(), b.x()) >= left && std::min(a.x(), b.x()) <= right && std::max(a.y(), b.y()) >= top &&
                   std::min(a.y(), b.y()) <= bottom;
        };
        // A smooth outline is drawn without the repeated points too: its
        // edges are smoothed one by one, and one of no length adds nothing.
        // A crisp one is not: the stepping of its lines carries on from
        // one edge to the next, and leaving one out moves pixels.
        const bool compactOutline = compact && antialiasing_;
        int at = 0;
        for (int i = 0; i < polyCount; ++i) {
            const int n = compactOutline ? drawnCount(i) : counts[i];
            const QPoint* p = compactOutline ? drawnAt(i, at) : points + at;
            at += counts[i];
            if (!visible_[static_cast<size_t>(i)])
                continue;
            // A segment (k, k + 1), the last one closing the outline, that
            // comes nowhere near: the outline is cut there. A smooth outline
            // is drawn whole when its first point is near: the smoothing
            // there, where the closed outline begins and ends, is not that
            // of a stretch passing through it.
            int far = -1;
            if (solid && n >= 3 && !(antialiasing_ && (near(p[n - 1], p[0]) || near(p[0], p[1]))))
                for (int k = 0; k < n && far < 0; ++k)
                    if (!near(p[k], p[k + 1 == n ? 0 : k + 1]))
                        far = k;
            if (far < 0) {
                painter_->drawPolygon(p, n);
                continue;
            }
            // Round from the far segment's end, a stretch of near segments
            // at a time; each begins and ends on a point of a far segment,
            // beyond the margin.
            stretch_.clear();
            for (int j = 1; j <= n; ++j) {
                const int k = (far + j) % n;
                const QPoint& a = p[k];
                const QPoint& b = p[k + 1 == n ? 0 : k + 1];
                if (near(a, b)) {
                    if (stretch_.empty())
                        stretch_.push_back(a);
                    stretch_.push_back(b);
                } else if (!stretch_.empty()) {
                    painter_->drawPolyline(stretch_.data(), static_cast<int>(stretch_.size()));
                    stretch_.clear();
                }
            }
            if (!stretch_.empty())
                painter_->drawPolyline(stretch_.data(), static_cast<int>(stretch_.size()));
        }
    }
    return true;
}

bool MapCanvas::PaintsPlainly() const
{
    return drawMode_ == ModeCopyPen && painter_->transform().isIdentity() && painter_->opacity() == 1.0 &&
           painter_->compositionMode() == QPainter::CompositionMode_SourceOver;
}

bool MapCanvas::PaintsStraightOnImage() const
{
    return ownsImage_ && PaintsPlainly() && !painter_->hasClipping() && image_.isDetached() &&
           image_.format() == QImage::Format_RGB32;
}

bool MapCanvas::LayOpaquePixels(const QImage& layer, const std::vector<QRect>& stretches)
{
    if (!PaintsStraightOnImage() || layer.size() != size_ || layer.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    uchar* const bits = image_.bits();
    const size_t bytesPerLine = static_cast<size_t>(image_.bytesPerLine());
    const uchar* const from = layer.constBits();
    const size_t fromPerLine = static_cast<size_t>(layer.bytesPerLine());
    for (const QRect& r : stretches) {
        const QRect in = r & Rect();
        for (int y = in.top(); y <= in.bottom(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(bits + static_cast<size_t>(y) * bytesPerLine);
            const QRgb* src = reinterpret_cast<const QRgb*>(from + static_cast<size_t>(y) * fromPerLine);
            // Source over: an opaque pixel is the result, a transparent
            // one leaves the canvas's.
            for (int x = in.left(); x <= in.right(); ++x)
                if (src[x] != 0)
                    row[x] = src[x];
        }
    }
    return true;
}

bool MapCanvas::LayCoverage(const std::vector<QRect>& stretches, const std::vector<uint8_t>& cover)
{
    const QColor color = ToQColor(foreColor_);
    if (!PaintsStraightOnImage() || color.alpha() != 255)
        return false;
    ApplyPen();
    const QRgb c = color.rgba();
    uchar* const bits = image_.bits();
    const size_t bytesPerLine = static_cast<size_t>(image_.bytesPerLine());
    size_t at = 0;
    // A line's stretches lie a row or more apart, each in memory the canvas
    // has not touched for a while: the rows of those a few stretches ahead
    // are fetched while this one is laid, or each stretch would wait for
    // its own.
    constexpr size_t kAhead = 16;
    const auto fetch = [&](size_t i) {
        if (i >= stretches.size())
            return;
        const QRect& r = stretches[i];
        if (r.top() >= 0 && r.top() < size_.height() && r.left() >= 0 && r.left() < size_.width())
            __builtin_prefetch(
                bits + static_cast<size_t>(r.top()) * bytesPerLine + static_cast<size_t>(r.left()) * sizeof(QRgb), 1);
    };
    for (size_t i = 0; i < kAhead; ++i)
        fetch(i);
    for (size_t i = 0; i < stretches.size(); ++i) {
        fetch(i + kAhead);
        const QRect& r = stretches[i];
        const size_t n = static_cast<size_t>(std::max(0, r.width()));
        if (at + n > cover.size())
            break;
        const uint8_t* a = cover.data() + at;
        at += n;
        if (r.top() < 0 || r.top() >= size_.height() || r.left() < 0 || r.right() >= size_.width())
            continue;
        QRgb* row = reinterpret_cast<QRgb*>(bits + static_cast<size_t>(r.top()) * bytesPerLine) + r.left();
        for (size_t x = 0; x < n; ++x) {
            const uint32_t k = a[x];
            if (k == 255)
                row[x] = c;
            else if (k != 0)
                row[x] = BlendOpaque(c, row[x], k);
        }
    }
    return true;
}

bool MapCanvas::HatchPolygon(const QPoint* points, int count, const QPoint* leaveOut, int leaveOutCount)
{
    if (points == nullptr || count < 3 || fillStyle_ != FillUpwardDiagonal || ownBrush_ || !PaintsStraightOnImage() ||
        painter_->brushOrigin() != QPointF(0, 0))
        return false;
    // The pattern brush's pixels: one in eight along each row, on the
    // diagonals x + y = 7 (mod 8) from the canvas's corner.
    const QRgb ink = ToQColor(fillColor_).rgb() | 0xFF000000u;
    return PaintPolygonRows(points, count, leaveOut, leaveOutCount, [ink](QRgb* row, int y, int from, int to) {
        for (int x = from + ((7 - (from + y) % 8) + 8) % 8; x < to; x += 8)
            row[x] = ink;
    });
}

bool MapCanvas::FillPolygonCrisp(const QPoint* points, int count)
{
    const QColor fill = ToQColor(fillColor_);
    if (points == nullptr || count < 3 || !antialiasing_ || fillStyle_ != FillSolid || ownBrush_ ||
        !PaintsStraightOnImage() || fill.alpha() != 255)
        return false;
    const QRgb color = fill.rgb();
    return PaintPolygonRows(points, count, nullptr, 0,
                            [color](QRgb* row, int, int from, int to) { std::fill(row + from, row + to, color); });
}

bool MapCanvas::PaintPolygonRows(const QPoint* points, int count, const QPoint* leaveOut, int leaveOutCount,
                                 const std::function<void(QRgb* row, int y, int from, int to)>& paint)
{
    MapRegion shape = MapRegion::FromPolygon(points, count, Qt::WindingFill);
    shape.SetTestArea(Rect());
    MapRegion cover;
    const bool covered = leaveOut != nullptr && leaveOutCount >= 3;
    if (covered) {
        cover = MapRegion::FromPolygon(leaveOut, leaveOutCount, Qt::WindingFill);
        cover.SetTestArea(Rect());
    }
    // Both regions' rows are worked out before a pixel is set, so that a
    // region whose rows cannot be leaves the canvas untouched.
    std::vector<std::pair<int, int>> runs, gaps;
    if (!shape.RowRuns(0, runs) || (covered && !cover.RowRuns(0, gaps)))
        return false;
    const QRect box = shape.BoundingRect() & Rect();
    uchar* const bits = image_.bits();
    const size_t bytesPerLine = static_cast<size_t>(image_.bytesPerLine());
    const auto paintRows = [&](int top, int bottom) {
        std::vector<std::pair<int, int>> runs, gaps;
        for (int y = top; y <= bottom; ++y) {
            shape.RowRunsOnAnyThread(y, runs);
            if (runs.empty())
                continue;
            if (covered)
                cover.RowRunsOnAnyThread(y, gaps);
            QRgb* row = reinterpret_cast<QRgb*>(bits + static_cast<size_t>(y) * bytesPerLine);
            size_t g = 0;
            for (const auto& [a, b] : runs) {
                // The run less the gaps (both in order and apart).
                int from = a;
                for (; g < gaps.size() && gaps[g].second <= from; ++g) {
                }
                for (size_t k = g; k < gaps.size() && gaps[k].first < b; ++k) {
                    if (gaps[k].first > from)
                        paint(row, y, from, gaps[k].first);
                    from = std::max(from, gaps[k].second);
                }
                if (from < b)
                    paint(row, y, from, b);
            }
        }
    };
    // The rows in pieces on the kept threads at once: each piece works out
    // and sets its own rows.
    constexpr int kPieces = 6;
    constexpr int kMinPieceRows = 64;
    const int rows = box.height();
    const int pieces = std::clamp(rows / kMinPieceRows, 1, kPieces);
    RunPieces(pieces,
              [&](int i) { paintRows(box.top() + rows * i / pieces, box.top() + rows * (i + 1) / pieces - 1); });
    const QPen pen = MakePen(foreColor_);
    if (pen.style() != Qt::NoPen) {
        const auto outline = [&pen, points, count](MapCanvas& c) {
            c.painter_->setPen(pen);
            c.painter_->setBrush(Qt::NoBrush);
            c.painter_->drawPolygon(points, count, Qt::WindingFill);
        };
        // A smooth outline, most of the time a large polygon takes, in
        // bands (which leave this painter with the same pen and no brush).
        if (antialiasing_)
            DrawInBands(outline);
        else
            outline(*this);
    }
    return true;
}

bool MapCanvas::Polyline(const QPoint* points, int count)
{
    if (points == nullptr || count < 2)
        return false;
    ApplyPen();
    painter_->drawPolyline(points, count);
    return true;
}

bool MapCanvas::PolyPolyline(const QPoint* points, const int* counts, int lineCount)
{
    return PolyPolyline(points, -1, counts, lineCount);
}

bool MapCanvas::PolyPolyline(const QPoint* points, int pointCount, const int* counts, int lineCount, const QRect* boxes)
{
    if (points == nullptr || !CountsFit(pointCount, counts, lineCount))
        return false;
    ApplyPen();
    // A line paints within half its width (and a pixel of rounding) of its
    // points; beyond this margin round the canvas nothing it draws shows.
    const int margin = drawWidth_ + 2;
    const int left = bounds_.left() - margin, top = bounds_.top() - margin, right = bounds_.right() + 1 + margin,
              bottom = bounds_.bottom() + 1 + margin;
    // A dashed line is never cut: its pattern runs on from the line's start.
    const bool solid = drawWidth_ > 1 || drawStyle_ == LineSolid || drawStyle_ == LineInsideSolid;
    const auto outside = [&](int x0, int y0, int x1, int y1) {
        return x1 < left || x0 > right || y1 < top || y0 > bottom;
    };
    // On a smooth canvas each line is drawn without the points that repeat
    // the one before them: its segments are smoothed one by one, and one of
    // no length adds nothing. A line that is one point repeated is drawn as
    // given. A crisp line keeps every point: the stepping of its segments
    // carries on from one to the next.
    const bool compact = antialiasing_ && !plainDrawing_;
    if (compact)
        ClearUpperVectorState();
    // A smooth line two pixels wide in an opaque colour is laid from its
    // coverage. (Wider, the painter's joins at sharp turns cover more than
    // the two segments' strokes.)
    const QColor penColor = ToQColor(foreColor_);
    const bool wide = antialiasing_ && drawWidth_ == 2 && drawStyle_ != LineTransparent && penColor.alpha() == 255;
    const QRgb wideColor = penColor.rgb();
    const auto draw = [&](const QPoint* p, int n) {
        if (compact) {
            if (compact_.size() < static_cast<size_t>(n))
                compact_.resize(static_cast<size_t>(n));
            QPoint* out = compact_.data();
            out[0] = p[0];
            int m = 1;
            for (int k = 1; k < n; ++k) {
                out[m] = p[k];
                m += p[k] != p[k - 1] ? 1 : 0;
            }
            if (m >= 2) {
                if (!(wide && LayWidePolyline(out, m, wideColor)))
                    painter_->drawPolyline(out, m);
                return;
            }
        }
        // (Its points repeated add segments of no length, which cover
        // nothing.)
        if (!(wide && LayWidePolyline(p, n, wideColor)))
            painter_->drawPolyline(p, n);
    };
    int at = 0;
    for (int i = 0; i < lineCount; ++i) {
        const int n = counts[i];
        const QPoint* p = points + at;
        at += n;
        if (n < 2)
            continue;
        int x0, y0, x1, y1;
        if (boxes != nullptr) {
            x0 = boxes[i].left();
            y0 = boxes[i].top();
            x1 = boxes[i].right();
            y1 = boxes[i].bottom();
        } else {
            x0 = x1 = p[0].x();
            y0 = y1 = p[0].y();
            for (int k = 1; k < n; ++k) {
                x0 = std::min(x0, p[k].x());
                x1 = std::max(x1, p[k].x());
                y0 = std::min(y0, p[k].y());
                y1 = std::max(y1, p[k].y());
            }
        }
        if (outside(x0, y0, x1, y1))
            continue;
        const bool inside = x0 >= left && x1 <= right && y0 >= top && y1 <= bottom;
        if (inside || !solid) {
            draw(p, n);
            continue;
        }
        // The stretches of segments that come near the canvas, each drawn
        // as a line of its own; a cut falls on a point beyond the margin,
        // where the ends and joins drawn or left out paint nothing visible.
        int start = -1;
        for (int k = 0; k + 1 < n; ++k) {
            const QPoint& a = p[k];
            const QPoint& b = p[k + 1];
            const bool near = !outside(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                                       std::max(a.y(), b.y()));
            if (near && start < 0) {
                start = k;
            } else if (!near && start >= 0) {
                draw(p + start, k - start + 1);
                start = -1;
            }
        }
        if (start >= 0)
            draw(p + start, n - start);
    }
    return true;
}

bool MapCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const int w = right - left;
    const int h = bottom - top;
    if (w <= 0 || h <= 0)
        return true;  // nothing to paint, not a failure
    // The pen colour and brush of the last rectangle serve the next one
    // while the settings stay; the grid draws thousands of marks in a row.
    if (!rectCache_ || rectCache_->foreColor != foreColor_ || rectCache_->drawStyle != drawStyle_ ||
        rectCache_->fillColor != fillColor_ || rectCache_->fillStyle != fillStyle_ || rectCache_->ownBrush != ownBrush_)
        rectCache_ =
            RectCache{foreColor_, drawStyle_, fillColor_, fillStyle_, ownBrush_, MakePen(foreColor_), CanvasBrush()};
    const QPen& pen = rectCache_->pen;
    const QBrush& brush = rectCache_->brush;
    // The border and the inside never overlap, so that an inverting draw
    // mode touches each pixel once.
    int border = pen.style() == Qt::NoPen ? 0 : std::min<int>(drawWidth_, std::min(w, h));
    if (border > 0) {
        const QColor& pc = rectCache_->penColor;
        const int b = border;
        if (2 * b >= w || 2 * b >= h) {
            // All border: the grid's marks, thousands at a wide span, are
            // set straight in the image's memory where the painter would
            // only put the opaque pen colour there.
            if (pc.alpha() == 255 && PaintsStraightOnImage()) {
                const QRect r = QRect(left, top, w, h) & Rect();
                const QRgb value = pc.rgb();
                uchar* const bits = image_.bits();
                const size_t perLine = static_cast<size_t>(image_.bytesPerLine());
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    QRgb* row = reinterpret_cast<QRgb*>(bits + static_cast<size_t>(y) * perLine);
                    std::fill(row + r.left(), row + r.right() + 1, value);
                }
                return true;
            }
            painter_->fillRect(QRect(left, top, w, h), pc);
            return true;
        }
        painter_->fillRect(QRect(left, top, w, b), pc);
        painter_->fillRect(QRect(left, bottom - b, w, b), pc);
        painter_->fillRect(QRect(left, top + b, b, h - 2 * b), pc);
        painter_->fillRect(QRect(right - b, top + b, b, h - 2 * b), pc);
    }
    if (brush.style() != Qt::NoBrush)
        painter_->fillRect(QRect(left + border, top + border, w - 2 * border, h - 2 * border), brush);
    return true;
}

bool MapCanvas::Ellipse(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    if (right - left <= 0 || bottom - top <= 0)
        return true;
    ApplyPen();
    ApplyBrush();
    painter_->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    return true;
}

// --- regions -------------------------------------------------------------------

MapRegion MapCanvas::MakePolygonRegion(const QPoint* points, int count) const
{
    MapRegion r =
        MapRegion::FromPolygon(points, count, polyFillMode_ == FillAlternate ? Qt::OddEvenFill : Qt::WindingFill);
    r.SetTestArea(Rect().adjusted(-64, -64, 64, 64));
    return r;
}

MapRegion MapCanvas::MakePolyPolygonRegion(const QPoint* points, int pointCount, const int* counts, int polyCount) const
{
    MapRegion r = MapRegion::FromPolyPolygon(points, pointCount, counts, polyCount,
                                             polyFillMode_ == FillAlternate ? Qt::OddEvenFill : Qt::WindingFill);
    r.SetTestArea(Rect().adjusted(-64, -64, 64, 64));
    return r;
}

MapRegion MapCanvas::MakeRectRegion(int left, int top, int right, int bottom) const
{
    MapRegion r = MapRegion::FromRect(left, top, right, bottom);
    r.SetTestArea(Rect().adjusted(-64, -64, 64, 64));
    return r;
}

bool MapCanvas::FillRegion(const MapRegion& region, uint32_t color)
{
    painter_->fillPath(region.Path(), ToQColor(color));
    return true;
}

bool MapCanvas::PaintRegion(const MapRegion& region)
{
    painter_->fillPath(region.Path(), CanvasBrush());
    return true;
}

bool MapCanvas::FrameRegion(const MapRegion& region, uint32_t color, int width, int height)
{
    QPen pen(ToQColor(color));
    pen.setWidth(std::max(1, std::max(width, height)));
    pen.setCosmetic(true);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    painter_->drawPath(region.Path());
    return true;
}

void MapCanvas::SetClipPixels(const QRegion& pixels)
{
    painter_->setClipRegion(pixels);
}

void MapCanvas::SetClipRegion(const MapRegion* region)
{
    if (region == nullptr) {
        painter_->setClipping(false);
        return;
    }
    painter_->setClipPath(region->Path());
}
