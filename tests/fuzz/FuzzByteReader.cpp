// The byte item reader over a file that another program cuts while it is
// read, item for item against the text item reader on the bytes it was
// opened with; then the geography and county readers over the cut file.
//
// The input's first byte says where the file is cut (in 255ths of its
// length), the rest is the file.

#include <cstdlib>

#include "FuzzSupport.h"
#include "basemap/CountyConfig.h"
#include "basemap/GeographyLoader.h"
#include "core/ByteItemReader.h"
#include "core/ItemReader.h"

namespace {

template <class T>
bool Same(const std::optional<T>& a, const std::optional<T>& b)
{
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

// Reads the file item by item with both readers, the kinds of item taken in
// turn from the file's own bytes; a difference is a fault of the byte reader.
void ReadAlike(ByteItemReader& bytes, ItemReader& text, const QByteArray& kinds)
{
    for (qsizetype step = 0; step < 100000 && !bytes.AtEnd(); ++step) {
        if (bytes.AtEnd() != text.AtEnd())
            std::abort();
        bool same = true;
        switch (kinds.isEmpty() ? 0 : static_cast<unsigned char>(kinds[step % kinds.size()]) % 5) {
            case 0:
                same = Same(bytes.Real(), text.Real());
                break;
            case 1:
                same = Same(bytes.Text(), text.Text());
                break;
            case 2:
                same = Same(bytes.Int16(), text.Int16());
                break;
            case 3:
                same = Same(bytes.Int32(), text.Int32());
                break;
            default:
                same = Same(bytes.Flag(), text.Flag());
                break;
        }
        if (!same)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int cutAt = data[0];
    const QByteArray whole = fuzz::Bytes(data + 1, size - 1);
    fuzz::WithEdgeNumbers(whole, [&](const QByteArray& bytes) {
        const QString path = fuzz::WriteInput(QStringLiteral("land.dat"), bytes);
        std::optional<ByteItemReader> reader = ByteItemReader::FromFile(path);
        if (!reader)
            return;
        const qint64 cut = bytes.size() * cutAt / 255;
        QFile::resize(path, cut);
        ItemReader text(bytes);
        ReadAlike(*reader, text, bytes.left(64));
        (void)ReadGeoPolyFile(path, GeoFileKind::Polygons, true);
        int32_t countyCount = 0;
        (void)ReadGeoPolyFile(path, GeoFileKind::CountyOutlines, false, &countyCount);
        (void)ReadGeoNameFile(path);
        (void)ReadCtyEdges(path);
    });
    return 0;
}
