#include "pg/base/png.hpp"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "c_jump.hpp"
#include "decode.hpp"

namespace pg {

namespace {

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

std::optional<PixelBuffer> refuse(std::string* error, std::string why) {
    fail(error, std::move(why));
    return std::nullopt;
}

std::uint32_t byteAt(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
std::uint32_t be16(std::string_view b, std::size_t i) { return byteAt(b, i) << 8 | byteAt(b, i + 1); }
std::uint32_t be32(std::string_view b, std::size_t i) { return be16(b, i) << 16 | be16(b, i + 2); }
std::uint32_t le16(std::string_view b, std::size_t i) { return byteAt(b, i) | byteAt(b, i + 1) << 8; }

enum class Format { Png, Gif, Jpeg };

struct Size {
    std::uint32_t width = 0, height = 0;
    Format format = Format::Png;
};

// The frame size from a JPEG's start-of-frame segment, scanning the segments before it.
std::optional<Size> jpegSize(std::string_view b) {
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (byteAt(b, i) != 0xFF) return std::nullopt;
        std::uint32_t marker = byteAt(b, i + 1);
        if (marker == 0xFF) {   // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {   // no length field
            i += 2;
            continue;
        }
        std::uint32_t len = be16(b, i + 2);
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (i + 9 > b.size()) return std::nullopt;
            return Size{be16(b, i + 7), be16(b, i + 5), Format::Jpeg};
        }
        if (marker == 0xDA || len < 2) return std::nullopt;   // image data before any frame header
        i += 2 + len;
    }
    return std::nullopt;
}

// The format and the size an image's header claims, or the reason it is not an image we read;
// enough to refuse most oversize images before a decoder sees them.
std::optional<Size> headerSize(std::string_view b, std::string& why) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::optional<Size> size;
    if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) {
        if (b.size() >= 24 && b.substr(12, 4) == "IHDR") size = Size{be32(b, 16), be32(b, 20)};
        else why = "PNG without a header";
    } else if (b.size() >= 6 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) {
        if (b.size() >= 10) size = Size{le16(b, 6), le16(b, 8), Format::Gif};
        else why = "GIF without a header";
    } else if (b.size() >= 3 && byteAt(b, 0) == 0xFF && byteAt(b, 1) == 0xD8 && byteAt(b, 2) == 0xFF) {
        size = jpegSize(b);
        if (!size) why = "JPEG without a frame header";
    } else {
        why = "not a PNG, JPEG or GIF image";
    }
    return size;
}

// The image data of a PNG, compressed in strips of rows on threads of their own: each strip is a
// raw deflate stream, all but the last ended on a byte boundary by a sync flush, so that joined
// they make one stream; their checksums combine into the zlib trailer. The fastest level and no
// filter: screenshots are written while the player waits, and on our screens a filter costs half
// as much time again and saves nothing.
struct Strip {
    int firstRow = 0, endRow = 0;
    std::vector<unsigned char> out;
    uLong adler = 1;
    uLong length = 0;   // uncompressed bytes
    bool ok = false;
};

void deflateStrip(const PixelBuffer& px, bool last, Strip& s) {
    const std::size_t rowBytes = 1 + std::size_t(px.width) * 4;
    std::vector<unsigned char> row(rowBytes, 0);   // filter byte 0: none
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    s.out.resize(deflateBound(&z, uLong(rowBytes) * uLong(s.endRow - s.firstRow)) + 64);
    z.next_out = s.out.data();
    z.avail_out = uInt(s.out.size());
    bool ok = true;
    for (int y = s.firstRow; y < s.endRow && ok; ++y) {
        const Argb* src = &px.pixels[std::size_t(y) * std::size_t(px.width)];
        for (int x = 0; x < px.width; ++x) {
            const Argb p = src[x];
            unsigned char* d = &row[1 + std::size_t(x) * 4];
            d[0] = static_cast<unsigned char>(p >> 16);
            d[1] = static_cast<unsigned char>(p >> 8);
            d[2] = static_cast<unsigned char>(p);
            d[3] = static_cast<unsigned char>(p >> 24);
        }
        s.adler = adler32(s.adler, row.data(), uInt(rowBytes));
        s.length += uLong(rowBytes);
        z.next_in = row.data();
        z.avail_in = uInt(rowBytes);
        const int flush = y + 1 < s.endRow ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        for (;;) {
            if (z.avail_out == 0) {   // past the bound: grow and go on
                const std::size_t used = s.out.size();
                s.out.resize(used * 2);
                z.next_out = s.out.data() + used;
                z.avail_out = uInt(s.out.size() - used);
            }
            const int rc = deflate(&z, flush);
            if (rc == Z_STREAM_ERROR) ok = false;
            if (!ok || (z.avail_in == 0 && z.avail_out > 0) || rc == Z_STREAM_END) break;
        }
    }
    s.out.resize(z.total_out);
    deflateEnd(&z);
    s.ok = ok;
}

// The zlib stream of the image's filtered rows; empty when it could not be made.
std::vector<unsigned char> compressRows(const PixelBuffer& px) {
    constexpr int kMinRows = 64;
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    const int count = std::clamp(px.height / kMinRows, 1, threads);
    std::vector<Strip> strips(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        strips[std::size_t(i)].firstRow = int(std::int64_t(px.height) * i / count);
        strips[std::size_t(i)].endRow = int(std::int64_t(px.height) * (i + 1) / count);
    }
    std::vector<std::thread> helpers;
    for (int i = 1; i < count; ++i) {
        Strip& s = strips[std::size_t(i)];
        const bool last = i + 1 == count;
        try {
            helpers.emplace_back([&px, &s, last] { deflateStrip(px, last, s); });
        } catch (const std::system_error&) {
            deflateStrip(px, last, s);   // no thread to spare: here, then
        }
    }
    deflateStrip(px, count == 1, strips[0]);
    for (auto& t : helpers) t.join();
    std::vector<unsigned char> z = {0x78, 0x01};   // deflate, 32 KB window, fastest
    uLong adler = 1;
    for (const Strip& s : strips) {
        if (!s.ok) return {};
        z.insert(z.end(), s.out.begin(), s.out.end());
        adler = adler32_combine(adler, s.adler, z_off_t(s.length));
    }
    for (int shift = 24; shift >= 0; shift -= 8) z.push_back(static_cast<unsigned char>(adler >> shift));
    return z;
}

struct PngWrite {
    const PixelBuffer* px = nullptr;
    const std::vector<unsigned char>* idat = nullptr;
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::jmp_buf jump{};
    char message[256] = {};
};

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto* w = static_cast<PngWrite*>(png_get_error_ptr(png));
    std::snprintf(w->message, sizeof w->message, "%s", message);
    std::longjmp(w->jump, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// libpng writes the signature and the chunks; the image data is already compressed.
void writeChunks(void* context) {
    auto* w = static_cast<PngWrite*>(context);
    w->info = png_create_info_struct(w->png);
    if (!w->info) png_error(w->png, "out of memory");
    png_init_io(w->png, w->file);
    png_set_IHDR(w->png, w->info, png_uint_32(w->px->width), png_uint_32(w->px->height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w->png, w->info);
    constexpr std::size_t kChunk = std::size_t(1) << 20;
    for (std::size_t at = 0; at < w->idat->size(); at += kChunk)
        png_write_chunk(w->png, reinterpret_cast<png_const_bytep>("IDAT"), w->idat->data() + at,
                        std::min(kChunk, w->idat->size() - at));
    png_write_chunk(w->png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    png_write_flush(w->png);
}

}  // namespace

bool writePng(const PixelBuffer& px, const std::filesystem::path& file, std::string* error) {
    static_assert(std::endian::native == std::endian::little, "pixels are handed to the codecs as B, G, R, A bytes");
    if (px.empty()) return fail(error, "cannot write an empty image to " + file.string());
    const std::vector<unsigned char> idat = compressRows(px);
    if (idat.empty()) return fail(error, "cannot compress the image for " + file.string());
    PngWrite w;
    w.px = &px;
    w.idat = &idat;
    // Written over the old bytes and cut to its length at the end, rather than emptied first:
    // the file system writes out the blocks of a file emptied soon after it was written (as a
    // screenshot is, run after run) before it lets the file be opened.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    w.file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!w.file) {
        const int why = errno;
        if (fd >= 0) ::close(fd);
        return fail(error, "cannot write " + file.string() + ": " + std::strerror(why));
    }
    // Only a file has a length to cut to, and only a file is removed when the write fails: a
    // pipe or a device takes the bytes as they come, and stays.
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, onPngError, onPngWarning);
    bool written = w.png && runGuarded(w.jump, writeChunks, &w);
    png_destroy_write_struct(w.png ? &w.png : nullptr, w.info ? &w.info : nullptr);
    written = written && std::fflush(w.file) == 0;
    if (written && regular) {
        const off_t length = ftello(w.file);
        written = length >= 0 && ::ftruncate(fd, length) == 0;
    }
    bool closed = std::fclose(w.file) == 0;
    if (written && closed) return true;
    std::error_code ignored;
    if (regular) std::filesystem::remove(file, ignored);
    return fail(error, "cannot write " + file.string() + ": " + (w.message[0] ? w.message : "write error"));
}

std::optional<PixelBuffer> decodeImage(std::string_view bytes, int maxWidth, int maxHeight, std::string* error) {
    std::string why;
    auto claimed = headerSize(bytes, why);
    if (!claimed) return refuse(error, why);
    const decode::Limit limit{maxWidth, maxHeight};
    // A header without a size (a GIF's screen may be 0x0) leaves the check to the decoder.
    if (claimed->width > 0 && claimed->height > 0) why = limit.refusal(claimed->width, claimed->height);
    if (!why.empty()) return refuse(error, why);

    std::optional<PixelBuffer> px;
    try {
        switch (claimed->format) {
        case Format::Png: px = decode::png(bytes, limit, why); break;
        case Format::Gif: px = decode::gif(bytes, limit, why); break;
        case Format::Jpeg: px = decode::jpeg(bytes, limit, why); break;
        }
    } catch (const std::bad_alloc&) {
        why = "not enough memory to decode the image";
    }
    if (!px) return refuse(error, why);
    // Keep the raster's rule that a fully transparent pixel is 0.
    for (Argb& p : px->pixels)
        if ((p >> 24) == 0) p = 0;
    return px;
}

namespace decode {

std::string Limit::refusal(std::uint64_t w, std::uint64_t h, const char* what) const {
    std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (w == 0 || h == 0) return std::string(what) + " is " + size + ", with no pixels";
    bool over = (maxWidth > 0 && w > std::uint64_t(maxWidth)) || (maxHeight > 0 && h > std::uint64_t(maxHeight)) ||
                w > std::uint64_t(INT_MAX) || h > std::uint64_t(INT_MAX);
    if (!over) return {};
    auto one = [](int v) { return v > 0 ? std::to_string(v) : std::string("any"); };
    return std::string(what) + " is " + size + ", over the limit of " + one(maxWidth) + "x" + one(maxHeight);
}

}  // namespace decode

}  // namespace pg
