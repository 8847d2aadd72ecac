// The Theora and Ogg encoding, with the RGBA to studio-range Y'CbCr 4:2:0 conversion.
// SPDX-License-Identifier: MIT
#include "tools/splashgen/TheoraOggWriter.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace splashgen {
namespace {
// Turns RGBA pictures into Theora packets and gathers the Ogg pages that carry them in one string
// in memory. The constructor fixes the coded size, allocates the planes and writes the header
// pages. AddFrame then encodes the frame before the one it is given and keeps the new one in held,
// because the encoder must be told which frame is last while its packets are taken out. Encode
// converts, submits and drains one frame; Finish does this with the end mark set, flushes the last
// page and moves the string out.
std::uint8_t Clamp255(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }
} // namespace

struct TheoraOggWriter::Impl {
    th_info info{};
    th_enc_ctx* encoder = nullptr;
    ogg_stream_state stream{};
    std::string out;
    std::vector<std::uint8_t> y, cb, cr;
    std::optional<engine::PixelBuffer> held;
    int frames = 0;

    // Runs also when the constructor throws after making mImpl, so the encoder may still be null
    // and the stream may still be in its zeroed start state.
    ~Impl() {
        if (encoder) th_encode_free(encoder);
        ogg_stream_clear(&stream);
        th_info_clear(&info);
    }

    // The page only points into memory the stream owns and reuses, so both parts are copied before
    // the next call on the stream.
    void Append(const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    }
    // Closes pages even when they are not full, for the places that need a page boundary: after
    // the headers and at the end.
    void Flush() {
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) Append(page);
    }
    // Takes only the pages Ogg holds to be complete; later packets join what remains.
    void WriteReadyPages() {
        ogg_page page;
        while (ogg_stream_pageout(&stream, &page) != 0) Append(page);
    }

    // The picture into the coded planes; the border around it repeats the picture's edge pixels.
    void Convert(const engine::PixelBuffer& rgba) {
        const int fw = static_cast<int>(info.frame_width), fh = static_cast<int>(info.frame_height);
        const int px = static_cast<int>(info.pic_x), py = static_cast<int>(info.pic_y);
        const int pw = rgba.width, ph = rgba.height;
        // Maps a coded position to a picture pixel. A 540 wide picture has a 544 wide frame and px
        // 2, so columns 0 to 2 read pixel 0 and columns 541 to 543 read pixel 539.
        auto at = [&](int x, int yy) {
            x = std::clamp(x - px, 0, pw - 1);
            yy = std::clamp(yy - py, 0, ph - 1);
            return &rgba.rgba[(static_cast<std::size_t>(yy) * pw + x) * 4];
        };
        for (int yy = 0; yy < fh; ++yy)
            for (int x = 0; x < fw; ++x) {
                const std::uint8_t* p = at(x, yy);
                // Studio range: black gives 16, and white gives (220 * 255 + 128) >> 8 = 219, plus
                // 16 = 235.
                y[static_cast<std::size_t>(yy) * fw + x] = Clamp255(((66 * p[0] + 129 * p[1] + 25 * p[2] + 128) >> 8) + 16);
            }
        const int cw = fw / 2, ch = fh / 2;
        for (int yy = 0; yy < ch; ++yy)
            for (int x = 0; x < cw; ++x) {
                int r = 0, g = 0, b = 0;
                for (int k = 0; k < 4; ++k) {
                    // The two bits of k walk the 2x2 block that shares one chroma sample: (0,0),
                    // (1,0), (0,1), (1,1).
                    const std::uint8_t* p = at(2 * x + (k & 1), 2 * yy + (k >> 1));
                    r += p[0];
                    g += p[1];
                    b += p[2];
                }
                // Adding 2 rounds to the nearest value: a sum of 7 gives 2, not 1.
                r = (r + 2) / 4;
                g = (g + 2) / 4;
                b = (b + 2) / 4;
                // The weights in each chroma row add up to zero, so a grey gives exactly 128; pure
                // blue gives a Cb of 240.
                cb[static_cast<std::size_t>(yy) * cw + x] = Clamp255(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
                cr[static_cast<std::size_t>(yy) * cw + x] = Clamp255(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
            }
    }

    void Encode(const engine::PixelBuffer& rgba, bool last) {
        Convert(rgba);
        const int fw = static_cast<int>(info.frame_width), fh = static_cast<int>(info.frame_height);
        th_ycbcr_buffer planes;
        planes[0] = {fw, fh, fw, y.data()};
        planes[1] = {fw / 2, fh / 2, fw / 2, cb.data()};
        planes[2] = {fw / 2, fh / 2, fw / 2, cr.data()};
        if (th_encode_ycbcr_in(encoder, planes) != 0) throw std::runtime_error("the video encoder refused frame " + std::to_string(frames));
        ogg_packet packet;
        int r;
        // One frame can yield several packets, and they are drained before the next frame goes in.
        while ((r = th_encode_packetout(encoder, last ? 1 : 0, &packet)) > 0) {
            ogg_stream_packetin(&stream, &packet);
            WriteReadyPages();
        }
        if (r < 0) throw std::runtime_error("the video encoder failed on frame " + std::to_string(frames));
        ++frames;
    }
};

TheoraOggWriter::TheoraOggWriter(int width, int height, int framesPerSecond, int quality, std::uint32_t serial)
    : mImpl(std::make_unique<Impl>()) {
    if (width <= 0 || height <= 0 || framesPerSecond <= 0) throw std::runtime_error("a video needs a positive size and frame rate");
    th_info& info = mImpl->info;
    th_info_init(&info);
    // Rounds up to whole 16-pixel macroblocks: 540 becomes 544, while 960 stays as it is.
    info.frame_width = static_cast<ogg_uint32_t>((width + 15) & ~15);
    info.frame_height = static_cast<ogg_uint32_t>((height + 15) & ~15);
    info.pic_width = static_cast<ogg_uint32_t>(width);
    info.pic_height = static_cast<ogg_uint32_t>(height);
    // Even offsets keep the picture on whole chroma samples.
    info.pic_x = ((info.frame_width - info.pic_width) / 2) & ~1u;
    info.pic_y = ((info.frame_height - info.pic_height) / 2) & ~1u;
    info.fps_numerator = static_cast<ogg_uint32_t>(framesPerSecond);
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    // With no target bitrate, the quality value governs the encoding.
    info.target_bitrate = 0;
    info.quality = std::clamp(quality, 0, 63);
    info.keyframe_granule_shift = 6;
    mImpl->encoder = th_encode_alloc(&info);
    if (!mImpl->encoder) throw std::runtime_error("the video encoder refused the settings");
    const std::size_t lumaSize = static_cast<std::size_t>(info.frame_width) * info.frame_height;
    mImpl->y.resize(lumaSize);
    // Both coded sides are multiples of 16, so halving each leaves exactly a quarter of the luma
    // samples.
    mImpl->cb.resize(lumaSize / 4);
    mImpl->cr.resize(lumaSize / 4);
    ogg_stream_init(&mImpl->stream, static_cast<int>(serial));

    // The identification header alone on the first page, the other two after it.
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    int r = th_encode_flushheader(mImpl->encoder, &comment, &packet);
    if (r > 0) {
        ogg_stream_packetin(&mImpl->stream, &packet);
        mImpl->Flush();
        while ((r = th_encode_flushheader(mImpl->encoder, &comment, &packet)) > 0) ogg_stream_packetin(&mImpl->stream, &packet);
        // Ends the header pages here, so that the first video packet starts on a fresh page, as
        // Theora in Ogg requires.
        mImpl->Flush();
    }
    // Cleared before the check below, so that a throw does not leak it.
    th_comment_clear(&comment);
    if (r < 0) throw std::runtime_error("the video encoder could not write its headers");
}

TheoraOggWriter::~TheoraOggWriter() = default;

void TheoraOggWriter::AddFrame(const engine::PixelBuffer& frame) {
    if (frame.width != static_cast<int>(mImpl->info.pic_width) || frame.height != static_cast<int>(mImpl->info.pic_height))
        throw std::runtime_error("frame " + std::to_string(mImpl->frames) + " has the wrong size");
    if (mImpl->held) mImpl->Encode(*mImpl->held, false);
    mImpl->held = frame;
}

std::string TheoraOggWriter::Finish() {
    if (!mImpl->held) throw std::runtime_error("a video needs at least one frame");
    mImpl->Encode(*mImpl->held, true);
    // With nothing held any more, a second call throws instead of encoding the frame again.
    mImpl->held.reset();
    mImpl->Flush();
    return std::move(mImpl->out);
}

} // namespace splashgen
