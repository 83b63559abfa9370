// The map canvas drawn in horizontal bands, several at once. Qt's painter
// draws on one thread; the base map's fills and outlines are most of a zoom's
// frame and almost all of it is spent inside the painter, so the rows of the
// canvas are split into a few bands and each band is painted by its own
// painter on the same image, clipped to its rows, the bands on the kept
// worker threads and on the caller's thread at once.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>

#include <QPaintEngine>
#include <QRegion>
#include <QTransform>

#include "basemap/MapCanvas.h"
#include "core/WorkAhead.h"

namespace {

// The bands of a canvas: a few more than the threads that draw at once on a
// larger machine, so that a band that holds most of the coast does not keep
// the others waiting, and few enough that the work each band repeats over
// the whole outline (the painter walks every edge to find those in its rows)
// stays small. A canvas under kMinBandRows rows a band is drawn whole.
constexpr int kBands = 6;
constexpr int kMinBandRows = 96;

// One drawing in bands, shared by the caller and the threads that help it.
// A helper that gets its turn only after every band is taken finds nothing
// left and touches nothing else: the caller may have returned by then.
struct BandJob {
    int count = 0;
    std::function<void(int)> drawBand;
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    int done = 0;                   // under mutex
    std::atomic<int> doneCount{0};  // done, read without the mutex
    std::exception_ptr error;

    // Draws bands not yet taken until none is left.
    void Help()
    {
        for (;;) {
            const int i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= count)
                return;
            std::exception_ptr thrown;
            try {
                drawBand(i);
            } catch (...) {
                thrown = std::current_exception();
            }
            const std::lock_guard<std::mutex> lock(mutex);
            if (thrown && !error)
                error = thrown;
            doneCount.store(++done, std::memory_order_release);
            if (done == count)
                finished.notify_all();
        }
    }
};

// Runs drawBand(i) for i in 0..count-1, on the kept threads and on this one
// at once; returns when all are done, throwing what one of them threw.
void RunBands(int count, std::function<void(int)> drawBand)
{
    auto job = std::make_shared<BandJob>();
    job->count = count;
    job->drawBand = std::move(drawBand);
    // Helpers for the bands beyond the first, handed over at once; none when
    // no thread is to be had, and then this thread draws them all.
    try {
        work_ahead_detail::PostCopies([job] { job->Help(); }, static_cast<unsigned>(count - 1));
    } catch (const std::system_error&) {
    }
    job->Help();
    // Only bands a helper has begun are waited for: every band no one had
    // taken was drawn by this thread above. A band is a fraction of a
    // millisecond: the last ones are waited for awake a moment before this
    // thread sleeps.
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(500);
    for (int i = 1; job->doneCount.load(std::memory_order_acquire) != count; ++i) {
        work_ahead_detail::CpuRelax();
        if (i % 64 == 0 && std::chrono::steady_clock::now() >= until)
            break;
    }
    {
        std::unique_lock<std::mutex> lock(job->mutex);
        job->finished.wait(lock, [&job] { return job->done == job->count; });
    }
    if (job->error)
        std::rethrow_exception(job->error);
}

// A copy or fill of a whole canvas is split only above this size: a screen's
// picture is 8 MB, and one thread's copy waits on memory most of the time.
constexpr size_t kMinSplitBytes = size_t(1) << 20;
constexpr int kMemoryBands = 8;

}  // namespace

void MapCanvas::CopyBytes(void* to, const void* from, size_t bytes)
{
    if (bytes < kMinSplitBytes) {
        std::memcpy(to, from, bytes);
        return;
    }
    RunBands(kMemoryBands, [=](int i) {
        // Pieces of whole cache lines.
        const size_t at = bytes * static_cast<size_t>(i) / kMemoryBands / 64 * 64;
        const size_t end = i + 1 == kMemoryBands ? bytes : bytes * static_cast<size_t>(i + 1) / kMemoryBands / 64 * 64;
        std::memcpy(static_cast<uchar*>(to) + at, static_cast<const uchar*>(from) + at, end - at);
    });
}

void MapCanvas::RunPieces(int count, std::function<void(int)> piece)
{
    if (count <= 1) {
        if (count == 1)
            piece(0);
        return;
    }
    RunBands(count, std::move(piece));
}

void MapCanvas::FillPixels(uint32_t* to, size_t count, uint32_t value)
{
    if (count * sizeof(uint32_t) < kMinSplitBytes) {
        std::fill_n(to, count, value);
        return;
    }
    RunBands(kMemoryBands, [=](int i) {
        const size_t at = count * static_cast<size_t>(i) / kMemoryBands / 16 * 16;
        const size_t end = i + 1 == kMemoryBands ? count : count * static_cast<size_t>(i + 1) / kMemoryBands / 16 * 16;
        std::fill(to + at, to + end, value);
    });
}

namespace {

// The image a painter draws straight into, when it draws only by moving the
// canvas's pixels (null otherwise), and the move in whole pixels.
QImage* StraightTarget(QPainter& painter, const QImage& from, QPoint& offset)
{
    if (from.format() != QImage::Format_RGB32 || from.devicePixelRatio() != 1.0)
        return nullptr;
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    if (painter.hasClipping() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    auto* to = static_cast<QImage*>(engine->paintDevice());
    // One of the two formats whose blit of an RGB32 image the painter makes
    // a copy of its rows. Its memory is written from several threads: it must
    // be its own, as a painter's device is (a shared one would be copied on
    // the first write).
    if ((to->format() != QImage::Format_RGB32 && to->format() != QImage::Format_ARGB32_Premultiplied) ||
        to->devicePixelRatio() != 1.0 || to->isNull() || !to->isDetached())
        return nullptr;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) ||
        std::abs(t.dx()) > 1e6 || std::abs(t.dy()) > 1e6)
        return nullptr;
    offset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    return to;
}

}  // namespace

void MapCanvas::PaintOnto(QPainter& painter) const
{
    QPoint offset;
    QImage* to = image_.isNull() ? nullptr : StraightTarget(painter, image_, offset);
    if (!to) {
        painter.drawImage(0, 0, image_);
        return;
    }
    // The paint's region, in the target's pixels (none set: all of it).
    const QRegion system = painter.paintEngine()->systemClip();
    QRegion region(QRect(offset, image_.size()) & to->rect());
    if (!system.isEmpty())
        region &= system;
    // Every row of every rectangle, numbered through: the bands split them.
    struct Span {
        QRect rect;
        int firstRow;  // of all rows
    };
    std::vector<Span> spans;
    int rows = 0;
    for (const QRect& r : region) {
        spans.push_back({r, rows});
        rows += r.height();
    }
    if (rows == 0)
        return;
    const QImage& from = image_;
    uchar* const bits = to->bits();  // not shared: no copy is made
    const qsizetype stride = to->bytesPerLine();
    const auto copyRows = [&spans, &from, bits, stride, offset](int begin, int end) {
        for (const Span& s : spans) {
            const int a = std::max(begin, s.firstRow), b = std::min(end, s.firstRow + s.rect.height());
            const size_t bytes = static_cast<size_t>(s.rect.width()) * 4;
            for (int k = a; k < b; ++k) {
                const int y = s.rect.top() + (k - s.firstRow);
                std::memcpy(bits + static_cast<qsizetype>(y) * stride + static_cast<qsizetype>(s.rect.left()) * 4,
                            from.constScanLine(y - offset.y()) + static_cast<size_t>(s.rect.left() - offset.x()) * 4,
                            bytes);
            }
        }
    };
    const size_t total = static_cast<size_t>(region.boundingRect().width()) * 4 * static_cast<size_t>(rows);
    if (total < kMinSplitBytes) {
        copyRows(0, rows);
        return;
    }
    RunBands(kMemoryBands, [&](int i) { copyRows(rows * i / kMemoryBands, rows * (i + 1) / kMemoryBands); });
}

int MapCanvas::BandCount(QSize size)
{
    return size.height() >= kBands * kMinBandRows ? kBands : 1;
}

QRect MapCanvas::BandRect(QSize size, int i, int n)
{
    const int h = size.height();
    const int top = static_cast<int>(static_cast<long long>(h) * i / n);
    const int bottom = static_cast<int>(static_cast<long long>(h) * (i + 1) / n);
    return QRect(0, top, size.width(), bottom - top);
}

bool MapCanvas::DrawsInBands() const
{
    return bandsAllowed_ && BandCount(size_) > 1 && PaintsStraightOnImage();
}

void MapCanvas::DrawInBands(const std::function<void(MapCanvas&)>& draw)
{
    if (!DrawsInBands()) {
        draw(*this);
        return;
    }
    RunInBands(draw);
}

void MapCanvas::RunInBands(const std::function<void(MapCanvas&)>& draw)
{
    const int n = BandCount(size_);
    // Detached: bits() hands out the image's own memory as it is.
    uchar* const bits = image_.bits();
    const qsizetype bytesPerLine = image_.bytesPerLine();
    if (bands_.size() != static_cast<size_t>(n) || bands_[0].view.constBits() != bits ||
        bands_[0].view.size() != size_ || bands_[0].view.bytesPerLine() != bytesPerLine) {
        bands_.clear();
        bands_.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            Band& b = bands_[static_cast<size_t>(i)];
            b.view = QImage(bits, size_.width(), size_.height(), bytesPerLine, QImage::Format_RGB32);
            b.canvas = std::make_unique<MapCanvas>(b.view);
            b.canvas->bandsAllowed_ = false;
            b.canvas->bandView_ = &b.view;
            const QRect rows = BandRect(size_, i, n);
            b.canvas->bounds_ = rows;
            b.canvas->painter_->setClipRect(rows);
        }
    }
    const DrawState start = State();
    DrawState left = start;
    RunBands(n, [&](int i) {
        MapCanvas& band = *bands_[static_cast<size_t>(i)].canvas;
        band.SetAntialiasing(antialiasing_);
        band.SetPlainDrawing(plainDrawing_);
        band.SetBackColor(backColor_);
        band.SetScale(scale_);
        band.SetState(start);
        draw(band);
        if (i == 0)
            left = band.State();
    });
    SetState(left);
    // The painter as the drawing would have left it: the pen of the fore
    // colour, no brush.
    ApplyPen();
    painter_->setBrush(Qt::NoBrush);
}
