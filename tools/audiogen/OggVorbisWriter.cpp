// Ogg Vorbis encoding through libvorbisenc.
// SPDX-License-Identifier: MIT
#include "tools/audiogen/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <fstream>
#include <stdexcept>

namespace audiogen {

// Encodes mono float samples as a variable-bitrate Ogg Vorbis file. Samples go through the encoder
// in chunks, come out as blocks, then packets, then Ogg pages, and each page is written as soon as
// it is complete. Failure to open, configure or write throws std::runtime_error with the path in
// its message.
void OggVorbisWriter::Write(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
                            float quality, std::uint32_t serial) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error(path.string() + ": cannot be opened for writing");

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, sampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error(path.string() + ": the encoder refused the settings");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "quorbel-audiogen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, static_cast<int>(serial));

    ogg_page og;
    ogg_packet op;
    // og points into memory owned by the stream state, so a page must be written before the next
    // libogg call on os.
    auto writePage = [&] {
        file.write(reinterpret_cast<const char*>(og.header), og.header_len);
        file.write(reinterpret_cast<const char*>(og.body), og.body_len);
    };

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComment, &headerCode);
    // The decoder needs the three headers in this order, and flushing them afterwards makes the
    // audio start on a fresh page.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComment);
    ogg_stream_packetin(&os, &headerCode);
    while (ogg_stream_flush(&os, &og) != 0) writePage();

    const std::size_t chunk = 1024;
    std::size_t done = 0;
    bool eos = false;
    while (!eos) {
        // 2500 samples go in as 1024, 1024 and 452, then n is 0 and ends the stream; empty input
        // gets there on the first pass.
        const std::size_t n = std::min(chunk, samples.size() - done);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0); // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) buffer[0][i] = samples[done + i];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
                ogg_stream_packetin(&os, &op);
                // A page comes out once enough data has gathered or the last packet is in, and
                // that final page's flag ends the outer loop.
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    writePage();
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }

    // The block and dsp state refer to vi, so it is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Stream errors stick, so this one check also catches a page write that failed earlier.
    if (!file.flush()) throw std::runtime_error(path.string() + ": writing failed");
}

} // namespace audiogen
