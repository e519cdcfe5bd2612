// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>

#include "c_jump.hpp"
#include "decode.hpp"

namespace pg::decode {

namespace {

struct Jpeg {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    std::string_view bytes;
    PixelBuffer* px = nullptr;
};

[[noreturn]] void onError(j_common_ptr c) {
    auto* j = static_cast<Jpeg*>(c->client_data);
    c->err->format_message(c, j->message);
    std::longjmp(j->jump, 1);
}

// libjpeg carries on past damaged or missing data with a warning and fills in grey; such an
// image is refused like any other damaged one.
void onMessage(j_common_ptr c, int level) {
    if (level < 0) onError(c);
}

void readHeader(void* context) {
    auto* j = static_cast<Jpeg*>(context);
    jpeg_create_decompress(&j->info);
    jpeg_mem_src(&j->info, reinterpret_cast<const unsigned char*>(j->bytes.data()),
                 static_cast<unsigned long>(j->bytes.size()));
    jpeg_read_header(&j->info, TRUE);
    // Bytes B, G, R, A in memory are the 0xAARRGGBB words of a little-endian PixelBuffer.
    j->info.out_color_space = JCS_EXT_BGRA;
}

void readPixels(void* context) {
    auto* j = static_cast<Jpeg*>(context);
    jpeg_start_decompress(&j->info);
    // The rows are written straight into the buffer sized from the header.
    if (int(j->info.output_width) != j->px->width || int(j->info.output_height) != j->px->height ||
        j->info.output_components != 4) {
        std::snprintf(j->message, sizeof j->message, "output is not the header's size");
        std::longjmp(j->jump, 1);
    }
    while (j->info.output_scanline < j->info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&j->px->pixels[std::size_t(j->info.output_scanline) * j->px->width]);
        jpeg_read_scanlines(&j->info, &row, 1);
    }
    jpeg_finish_decompress(&j->info);
}

}  // namespace

std::optional<PixelBuffer> jpeg(std::string_view bytes, const Limit& limit, std::string& why) {
    Jpeg j;
    j.bytes = bytes;
    j.info.err = jpeg_std_error(&j.errors);
    j.errors.error_exit = onError;
    j.errors.emit_message = onMessage;
    j.info.client_data = &j;
    // Safe also when creating failed half way (libjpeg checks what it holds).
    struct Destroy {
        jpeg_decompress_struct* info;
        ~Destroy() { jpeg_destroy_decompress(info); }
    } destroy{&j.info};

    std::optional<PixelBuffer> px;
    if (!runGuarded(j.jump, readHeader, &j)) {
        why = std::string("cannot decode the JPEG: ") + j.message;
        return px;
    }
    why = limit.refusal(j.info.image_width, j.info.image_height);
    if (!why.empty()) return px;
    px.emplace(int(j.info.image_width), int(j.info.image_height));
    j.px = &*px;
    if (!runGuarded(j.jump, readPixels, &j)) {
        why = std::string("cannot decode the JPEG: ") + j.message;
        px.reset();
    }
    return px;
}

}  // namespace pg::decode
