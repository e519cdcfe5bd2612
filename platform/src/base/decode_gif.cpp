/*
 * Decodes the first image of a GIF held in memory into ARGB pixels. gif() walks the file's records
 * with giflib, which pulls its bytes through readInput. Extensions met before the image may set
 * the transparent index, which is then passed to readImage along with the size limit. The walk
 * ends at the first image, so later frames are never read. Errors leave through the reason text
 * and nullopt, never as a partly filled picture.
 */
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "decode.hpp"

namespace pg::decode {

namespace {

struct Input {
    std::string_view bytes;
    std::size_t at = 0;
};

int readInput(GifFileType* gif, GifByteType* out, int n) {
    auto* in = static_cast<Input*>(gif->UserData);
    // At the end of the bytes the count falls short, down to 0, which tells giflib that the data
    // ran out.
    std::size_t count = std::min(std::size_t(n > 0 ? n : 0), in->bytes.size() - in->at);
    std::memcpy(out, in->bytes.data() + in->at, count);
    in->at += count;
    return int(count);
}

void close(GifFileType* gif) {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
}

std::optional<PixelBuffer> failed(std::string& why, int code) {
    why = std::string("cannot decode the GIF: ") + (GifErrorString(code) ? GifErrorString(code) : "unknown error");
    return std::nullopt;
}

// Skips an extension's data blocks, taking the transparent colour index from a graphic control
// block that sets one.
bool readExtension(GifFileType* gif, int& transparent) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    GraphicsControlBlock control;
    // block[0] is the length of the data that follows it. A control block without the transparency
    // flag yields NO_TRANSPARENT_COLOR, so it also cancels an index taken from an earlier block.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
        transparent = control.TransparentColor;
    // giflib sets block to null at the extension's end; stopping sooner would leave the stream in
    // the middle of a record.
    while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    return true;
}

// The image just described, on a canvas of the logical screen (grown to hold the image when it
// reaches past it).
std::optional<PixelBuffer> readImage(GifFileType* gif, const Limit& limit, int transparent, std::string& why) {
    const GifImageDesc& d = gif->Image;
    why = limit.refusal(std::uint64_t(d.Width), std::uint64_t(d.Height), "GIF frame");
    if (!why.empty()) return std::nullopt;
    // A screen 100 wide with a frame 20 wide at Left 90 gives a canvas of 110. The limit is
    // checked again below because the canvas can exceed it when the frame alone does not.
    std::uint64_t width = std::max<std::uint64_t>(std::uint64_t(gif->SWidth), std::uint64_t(d.Left) + d.Width);
    std::uint64_t height = std::max<std::uint64_t>(std::uint64_t(gif->SHeight), std::uint64_t(d.Top) + d.Height);
    why = limit.refusal(width, height);
    if (!why.empty()) return std::nullopt;
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map) {
        why = "GIF image without a colour table";
        return std::nullopt;
    }
    // Indexes past the table, like the transparent one, stay clear.
    std::array<Argb, 256> palette{};
    for (int i = 0; i < std::min(map->ColorCount, 256); ++i) {
        const GifColorType& c = map->Colors[i];
        palette[std::size_t(i)] = 0xFF000000u | Argb(c.Red) << 16 | Argb(c.Green) << 8 | c.Blue;
    }
    if (transparent >= 0 && transparent < 256) palette[std::size_t(transparent)] = 0;

    PixelBuffer px(static_cast<int>(width), static_cast<int>(height));
    std::vector<GifPixelType> line(std::size_t(d.Width));
    auto readRow = [&](int y) {
        if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) return false;
        // Stays inside the buffer because the canvas was grown to cover Left + Width and Top +
        // Height.
        Argb* row = &px.pixels[std::size_t(d.Top + y) * px.width + std::size_t(d.Left)];
        for (int x = 0; x < d.Width; ++x) row[x] = palette[line[std::size_t(x)]];
        return true;
    };
    if (d.Interlace) {
        // Rows arrive in four passes: every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
        static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        // For a height of 10 the rows arrive as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < d.Height; y += kStep[pass])
                if (!readRow(y)) return failed(why, gif->Error);
    } else {
        for (int y = 0; y < d.Height; ++y)
            if (!readRow(y)) return failed(why, gif->Error);
    }
    return px;
}

}  // namespace

std::optional<PixelBuffer> gif(std::string_view bytes, const Limit& limit, std::string& why) {
    Input in{bytes};
    int error = 0;
    // The handle keeps a pointer to `in`, which is declared first and so outlives it; the deleter
    // closes the handle on every return.
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> file(DGifOpen(&in, readInput, &error), close);
    if (!file) return failed(why, error);
    GifFileType* g = file.get();
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(g, &type) == GIF_ERROR) return failed(why, g->Error);
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(g) == GIF_ERROR) return failed(why, g->Error);
            return readImage(g, limit, transparent, why);
        }
        if (type == EXTENSION_RECORD_TYPE) {
            if (!readExtension(g, transparent)) return failed(why, g->Error);
        } else if (type == TERMINATE_RECORD_TYPE) {
            why = "GIF without an image";
            return std::nullopt;
        }
    }
}

}  // namespace pg::decode
