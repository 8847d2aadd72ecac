// Theora decoding on the codec and container libraries, with the crop to the picture region and
// the Y'CbCr to RGBA conversion.
// SPDX-License-Identifier: MIT
#include "engine/video/TheoraDecoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// Pages of one Ogg file from memory and the packets of its Theora stream.
class OggTheoraReader {
public:
    // The whole file goes into the sync buffer in one piece, so nothing is fed in later and a page
    // request that comes back empty means the end of the file. The reader no longer needs the
    // caller's bytes after this. With empty input the buffer stays empty and ReadHeaders reports
    // that this is not an Ogg file.
    explicit OggTheoraReader(const std::string& bytes) {
        ogg_sync_init(&mSync);
        if (!bytes.empty()) {
            char* buffer = ogg_sync_buffer(&mSync, static_cast<long>(bytes.size()));
            std::memcpy(buffer, bytes.data(), bytes.size());
            ogg_sync_wrote(&mSync, static_cast<long>(bytes.size()));
        }
        th_info_init(&info);
        th_comment_init(&mComment);
    }
    ~OggTheoraReader() {
        // Runs even when ReadHeaders threw halfway, so the setup may still be null, and mStream is
        // cleared only if TryStream kept it; before that it is uninitialised or already cleared.
        if (mSetup) th_setup_free(mSetup);
        th_comment_clear(&mComment);
        th_info_clear(&info);
        if (mHaveStream) ogg_stream_clear(&mStream);
        ogg_sync_clear(&mSync);
    }
    // The members hold raw library memory that the destructor frees, so a copy would free it
    // twice.
    OggTheoraReader(const OggTheoraReader&) = delete;
    OggTheoraReader& operator=(const OggTheoraReader&) = delete;

    // Finds the Theora stream and reads its three headers.
    void ReadHeaders() {
        // Packets already waiting in the stream are used up before another page is read. TryStream
        // consumes the first header itself, which is why the count jumps to 1 there and the loop
        // then takes two more packets. Packets left on the last page stay in mStream for
        // NextPacket.
        int headers = 0;
        bool sawOgg = false;
        while (headers < 3) {
            if (mHaveStream) {
                ogg_packet packet;
                int r = ogg_stream_packetout(&mStream, &packet);
                // A gap is fatal here, unlike in NextPacket, because no frame can be decoded
                // without all three headers.
                if (r < 0) throw std::runtime_error("the video stream's headers have a gap");
                if (r > 0) {
                    int h = th_decode_headerin(&info, &mComment, &mSetup, &packet);
                    if (h <= 0) throw std::runtime_error("broken video stream header (" + std::to_string(h) + ")");
                    ++headers;
                    continue;
                }
            }
            ogg_page page;
            if (!NextPage(page)) {
                if (!sawOgg) throw std::runtime_error("not an Ogg file");
                if (!mHaveStream) throw std::runtime_error("no Theora video stream in the file");
                throw std::runtime_error("the file ends inside the video stream's headers");
            }
            sawOgg = true;
            if (mHaveStream) {
                ogg_stream_pagein(&mStream, &page); // pages of other streams are refused, as wanted
            } else if (ogg_page_bos(&page) && TryStream(page)) {
                headers = 1;
            }
        }
    }

    // The next packet of the Theora stream; false at its end.
    bool NextPacket(ogg_packet& packet) {
        // One page may hold several packets or only part of one, so pages are added until a packet
        // is complete. A packet cut off by the end of the file is dropped. The packet points into
        // the stream's own memory and must be used before the next call.
        for (;;) {
            int r = ogg_stream_packetout(&mStream, &packet);
            if (r > 0) return true;
            if (r < 0) continue; // a gap (lost page): the codec copes with the next packet
            ogg_page page;
            if (!NextPage(page)) return false;
            ogg_stream_pagein(&mStream, &page);
        }
    }

    th_setup_info* Setup() const { return mSetup; }

    th_info info;

private:
    bool NextPage(ogg_page& page) {
        int r;
        while ((r = ogg_sync_pageout(&mSync, &page)) != 0)
            if (r > 0) return true; // r < 0: bytes skipped to the next page boundary
        return false;
    }

    // A stream whose first packet is a Theora identification header.
    bool TryStream(ogg_page& page) {
        // Tries the page on mStream itself, so on success the stream is already set up with this
        // page taken in.
        ogg_stream_init(&mStream, ogg_page_serialno(&page));
        ogg_stream_pagein(&mStream, &page);
        ogg_packet packet;
        if (ogg_stream_packetout(&mStream, &packet) > 0 && th_decode_headerin(&info, &mComment, &mSetup, &packet) > 0) {
            mHaveStream = true;
            return true;
        }
        // Undoes the attempt, so that the next candidate starts with an unused stream and an empty
        // info.
        ogg_stream_clear(&mStream);
        th_info_clear(&info);
        th_info_init(&info);
        return false;
    }

    ogg_sync_state mSync;
    ogg_stream_state mStream;
    bool mHaveStream = false;
    th_comment mComment;
    th_setup_info* mSetup = nullptr;
};

} // namespace

struct TheoraDecoder::Impl {
    explicit Impl(const std::string& bytes) : reader(bytes) {}
    // This body runs before the members are destroyed, so the decoder goes before the reader and
    // its setup data.
    ~Impl() {
        if (decoder) th_decode_free(decoder);
    }
    OggTheoraReader reader;
    th_dec_ctx* decoder = nullptr;
    // The planes point into the decoder's memory; they are not a copy and must not outlive it.
    th_ycbcr_buffer frame{};
    std::vector<int> rTerm, gTerm, bTerm; // a row's chroma terms per pixel, kept between frames
    // Kept apart from the count, since a repeat packet raises the count without delivering a
    // picture.
    bool haveFrame = false;
    int decoded = 0;
};

// Impl exists before anything here can throw, so a failure still releases the reader through
// mImpl. The zero checks also protect the division in FrameRate.
TheoraDecoder::TheoraDecoder(const std::string& bytes) : mImpl(std::make_unique<Impl>(bytes)) {
    mImpl->reader.ReadHeaders();
    const th_info& info = mImpl->reader.info;
    if (info.pic_width == 0 || info.pic_height == 0) throw std::runtime_error("the video stream has an empty picture");
    if (info.fps_numerator == 0 || info.fps_denominator == 0) throw std::runtime_error("the video stream has no frame rate");
    mImpl->decoder = th_decode_alloc(&info, mImpl->reader.Setup());
    if (!mImpl->decoder) throw std::runtime_error("the video stream's setup header is invalid");
}

TheoraDecoder::~TheoraDecoder() = default;

int TheoraDecoder::Width() const { return static_cast<int>(mImpl->reader.info.pic_width); }
int TheoraDecoder::Height() const { return static_cast<int>(mImpl->reader.info.pic_height); }
double TheoraDecoder::FrameRate() const {
    const th_info& info = mImpl->reader.info;
    // The cast comes before the division, so 30000/1001 gives about 29.97 and not 29.
    return static_cast<double>(info.fps_numerator) / info.fps_denominator;
}
int TheoraDecoder::FramesDecoded() const { return mImpl->decoded; }

bool TheoraDecoder::DecodeNext() {
    ogg_packet packet;
    if (!mImpl->reader.NextPacket(packet)) return false;
    ogg_int64_t granule = 0;
    int r = th_decode_packetin(mImpl->decoder, &packet, &granule);
    // Zero means a new picture. TH_DUPFRAME leaves the frame as it was, so ConvertTo shows the
    // previous picture again. After a throw the packet is already consumed but not counted.
    if (r == 0) {
        if (th_decode_ycbcr_out(mImpl->decoder, mImpl->frame) != 0) throw std::runtime_error("video frame could not be read out");
        mImpl->haveFrame = true;
    } else if (r != TH_DUPFRAME) {
        throw std::runtime_error("broken video frame " + std::to_string(mImpl->decoded) + " (" + std::to_string(r) + ")");
    }
    ++mImpl->decoded;
    return true;
}

// Studio-range BT.601 (the only matrix the format knows), in 8-bit fixed point. The chroma
// terms are worked out once per chroma row and spread to every pixel, so the loop over the
// pixels is plain arithmetic on arrays with one store per pixel.
static_assert(std::endian::native == std::endian::little, "pixels are packed as little-endian words");

// Although const, this writes the term rows in Impl, so two calls on one decoder must not run at
// the same time.
void TheoraDecoder::ConvertTo(PixelBuffer& out) const {
    const int w = Width(), h = Height();
    if (out.width != w || out.height != h) out = PixelBuffer(w, h);
    std::uint8_t* dst = out.rgba.data();
    if (!mImpl->haveFrame) {
        for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
            dst[i] = dst[i + 1] = dst[i + 2] = 0;
            dst[i + 3] = 255;
        }
        return;
    }
    const th_info& info = mImpl->reader.info;
    // Chroma planes are halved in x and/or y by the pixel format; the plane sizes say which.
    const th_img_plane& yp = mImpl->frame[0];
    const th_img_plane& cbp = mImpl->frame[1];
    const th_img_plane& crp = mImpl->frame[2];
    // For example, 640x480 luma with 320x240 chroma shifts both ways, with 320x480 only x, and
    // with 640x480 neither.
    const int xShift = cbp.width < yp.width ? 1 : 0;
    const int yShift = cbp.height < yp.height ? 1 : 0;
    const int px = static_cast<int>(info.pic_x), py = static_cast<int>(info.pic_y);
    std::vector<int>& rTerm = mImpl->rTerm;
    std::vector<int>& gTerm = mImpl->gTerm;
    std::vector<int>& bTerm = mImpl->bTerm;
    rTerm.resize(static_cast<std::size_t>(w));
    gTerm.resize(static_cast<std::size_t>(w));
    bTerm.resize(static_cast<std::size_t>(w));
    int termsRow = -1;
    for (int y = 0; y < h; ++y) {
        // The crop offset is added before the shift, so odd offsets keep the right chroma row:
        // with py = 3 and yShift = 1, y = 0 uses row 1 and y = 1 and 2 use row 2.
        const int cy = (py + y) >> yShift;
        if (cy != termsRow) {
            const unsigned char* cbRow = cbp.data + static_cast<std::ptrdiff_t>(cy) * cbp.stride;
            const unsigned char* crRow = crp.data + static_cast<std::ptrdiff_t>(cy) * crp.stride;
            for (int x = 0; x < w; ++x) {
                const int cx = (px + x) >> xShift;
                const int d = cbRow[cx] - 128, e = crRow[cx] - 128;
                // The 128 added to each term is half of 256 and makes the later shift by 8 round
                // to nearest.
                rTerm[x] = 409 * e + 128;
                gTerm[x] = -100 * d - 208 * e + 128;
                bTerm[x] = 516 * d + 128;
            }
            termsRow = cy;
        }
        const unsigned char* __restrict yRow = yp.data + static_cast<std::ptrdiff_t>(py + y) * yp.stride + px;
        const int* __restrict r = rTerm.data();
        const int* __restrict g = gTerm.data();
        const int* __restrict b = bTerm.data();
        std::uint8_t* __restrict o = dst + static_cast<std::ptrdiff_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            // For Y 81, Cb 90, Cr 240, c is 19370 and the sums are 65306, 2 and -110. Shifted they
            // give 255, 0 and -1, and the clamp turns the last into 0: pure red.
            const int c = 298 * (yRow[x] - 16);
            const std::uint32_t rv = static_cast<std::uint32_t>(std::clamp((c + r[x]) >> 8, 0, 255));
            const std::uint32_t gv = static_cast<std::uint32_t>(std::clamp((c + g[x]) >> 8, 0, 255));
            const std::uint32_t bv = static_cast<std::uint32_t>(std::clamp((c + b[x]) >> 8, 0, 255));
            const std::uint32_t pixel = rv | gv << 8 | bv << 16 | 0xFF000000u; // bytes R, G, B, A in memory
            std::memcpy(o + 4 * x, &pixel, 4);
        }
    }
}

// Makes the constructor's size and rate checks but allocates no decoder, so damage inside a frame
// goes unnoticed. Repeat packets count as frames, as in FramesDecoded.
TheoraDecoder::Info TheoraDecoder::Probe(const std::string& bytes) {
    OggTheoraReader reader(bytes);
    reader.ReadHeaders();
    Info out;
    out.width = static_cast<int>(reader.info.pic_width);
    out.height = static_cast<int>(reader.info.pic_height);
    if (out.width == 0 || out.height == 0) throw std::runtime_error("the video stream has an empty picture");
    if (reader.info.fps_numerator == 0 || reader.info.fps_denominator == 0)
        throw std::runtime_error("the video stream has no frame rate");
    out.frameRate = static_cast<double>(reader.info.fps_numerator) / reader.info.fps_denominator;
    ogg_packet packet;
    while (reader.NextPacket(packet)) ++out.frameCount;
    if (out.frameCount == 0) throw std::runtime_error("the video stream has no frames");
    return out;
}

} // namespace engine
