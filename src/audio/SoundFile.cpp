#include "audio/SoundFile.h"

#include "audio/SliceBins.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <deque>
#include <limits>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace audio {
namespace {

QString AvText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// FFmpeg asks this during every blocking read, so that a cancelled reader
// never waits on a slow or stalled file.
int Interrupted(void* cancel)
{
    return cancel && static_cast<const std::atomic<bool>*>(cancel)->load(std::memory_order_relaxed) ? 1 : 0;
}

// How much further back to seek when a seek lands after the second before
// a slice (the demuxer's index may be coarse); past the last, the file is
// read from its start.
constexpr double kSeekRetries[] = {0, 10, 60};

constexpr double kNoTime = std::numeric_limits<double>::quiet_NaN();

void FreeAll(std::deque<AVPacket*>& packets)
{
    for (AVPacket*& packet : packets)
        av_packet_free(&packet);
    packets.clear();
}

} // namespace

// What a decoder of the track is made from, fixed once the file is open.
struct DecoderRecipe {
    AVCodecParameters* parameters = avcodec_parameters_alloc();
    const AVCodec* codec = nullptr;
    AVRational timeBase{0, 1};
    double origin = 0; // the file's start time: the player's clock starts there

    ~DecoderRecipe() { avcodec_parameters_free(&parameters); }
    double Seconds(qint64 stamp) const
    {
        return stamp == AV_NOPTS_VALUE ? kNoTime : stamp * av_q2d(timeBase) - origin;
    }
};

namespace {

// A decoder of the track, single-threaded: the slices are the parallel work.
AVCodecContext* OpenCodec(const DecoderRecipe& recipe)
{
    if (!recipe.codec)
        return nullptr;
    AVCodecContext* codec = avcodec_alloc_context3(recipe.codec);
    if (!codec)
        return nullptr;
    codec->thread_count = 1;
    codec->pkt_timebase = recipe.timeBase;
    AVDictionary* options = nullptr;
    // AC-3's decoder fills bits the encoder left out with noise; this seeds
    // it from each frame, so that a frame decodes the same after a seek.
    av_dict_set(&options, "cons_noisegen", "1", 0);
    const bool open = avcodec_parameters_to_context(codec, recipe.parameters) >= 0
                      && (codec->pkt_timebase = recipe.timeBase, avcodec_open2(codec, recipe.codec, &options) >= 0);
    av_dict_free(&options);
    if (!open)
        avcodec_free_context(&codec);
    return codec;
}

} // namespace

SlicePackets::~SlicePackets()
{
    for (AVPacket*& packet : mPackets)
        av_packet_free(&packet);
}

struct SoundReader::Contexts {
    AVFormatContext* format = nullptr;
    AVPacket* packet = av_packet_alloc();
    int stream = -1;
    bool atStart = true;  // nothing read since the file was opened
    bool ended = false;   // the last read found the end of the file
    qint64 lastEnd = -2;  // where the slice read last ended
    // Packets already read that belong to the slice after the last one:
    // its preroll, and the packet that ended the last slice.
    std::deque<AVPacket*> carried;

    ~Contexts()
    {
        FreeAll(carried);
        av_packet_free(&packet);
        avformat_close_input(&format);
    }
};

SoundReader::SoundReader(const std::atomic<bool>* cancel)
    : mCancel(cancel)
{
}

SoundReader::~SoundReader()
{
    FreeAll(mQueued);
}

bool SoundReader::Fail(SoundError error, const QString& detail)
{
    mError = error;
    mErrorDetail = detail;
    mAv.reset();
    return false;
}

bool SoundReader::Open(const QString& path)
{
    mPath = path;
    mAv = std::make_unique<Contexts>();
    mInfo = SoundInfo();
    mError = SoundError::None;
    mErrorDetail.clear();
    if (!mAv->packet)
        return Fail(SoundError::DecodeFailed, AvText(AVERROR(ENOMEM)));
    if (!QFileInfo(path).isFile())
        return Fail(SoundError::FileMissing, QString());

    AVFormatContext* format = avformat_alloc_context();
    if (!format)
        return Fail(SoundError::DecodeFailed, AvText(AVERROR(ENOMEM)));
    format->interrupt_callback.callback = Interrupted;
    format->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(mCancel);
    int result = avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr);
    if (result < 0)
        return Fail(SoundError::NotMedia, AvText(result)); // FFmpeg freed the context
    mAv->format = format;
    result = avformat_find_stream_info(format, nullptr);
    if (result < 0)
        return Fail(SoundError::NotMedia, AvText(result));

    const AVCodec* codec = nullptr;
    result = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (result == AVERROR_STREAM_NOT_FOUND)
        return Fail(SoundError::NoSound, QString());
    if (result == AVERROR_DECODER_NOT_FOUND || (result >= 0 && !codec)) {
        // Named where FFmpeg knows the codec but has no decoder for it.
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            const AVCodecParameters* parameters = format->streams[i]->codecpar;
            if (parameters->codec_type == AVMEDIA_TYPE_AUDIO && parameters->codec_id != AV_CODEC_ID_NONE)
                return Fail(SoundError::CodecUnsupported, QString::fromUtf8(avcodec_get_name(parameters->codec_id)));
        }
        return Fail(SoundError::CodecUnsupported, QString());
    }
    if (result < 0)
        return Fail(SoundError::NotMedia, AvText(result));
    mAv->stream = result;
    // Only the sound is read: the demuxer skips the other tracks' packets.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (int(i) != mAv->stream)
            format->streams[i]->discard = AVDISCARD_ALL;
    }
    const AVStream* stream = format->streams[mAv->stream];
    auto recipe = std::make_shared<DecoderRecipe>();
    if (!recipe->parameters || avcodec_parameters_copy(recipe->parameters, stream->codecpar) < 0)
        return Fail(SoundError::DecodeFailed, AvText(AVERROR(ENOMEM)));
    recipe->codec = codec;
    recipe->timeBase = stream->time_base;
    recipe->origin = format->start_time != AV_NOPTS_VALUE ? double(format->start_time) / AV_TIME_BASE : 0;
    mRecipe = recipe;
    // A codec that will not open is found now, not in every slice.
    AVCodecContext* check = OpenCodec(*recipe);
    if (!check)
        return Fail(SoundError::CodecUnsupported, QString::fromUtf8(codec->name));
    avcodec_free_context(&check);

    if (format->duration > 0)
        mInfo.seconds = double(format->duration) / AV_TIME_BASE;
    else if (stream->duration > 0)
        mInfo.seconds = stream->duration * av_q2d(stream->time_base);
    mInfo.sampleRate = stream->codecpar->sample_rate;
    mInfo.channels = stream->codecpar->ch_layout.nb_channels;
    mInfo.codec = QString::fromUtf8(avcodec_get_name(stream->codecpar->codec_id));
    return true;
}

bool SoundReader::Reopen()
{
    const QString path = mPath;
    return Open(path);
}

bool SoundReader::SeekBefore(double seconds)
{
    const AVStream* stream = mAv->format->streams[mAv->stream];
    const double fileSeconds = seconds + mRecipe->origin;
    // By the sound's own index where it reaches the target (MP4). Matroska
    // indexes only the picture's key frames when there is a picture, and
    // adds the sound's entries only as it reads, so seeking by the sound
    // past them reads the file up to the target: the picture's index is
    // used instead (its packets are still skipped). Ogg, without any
    // index, bisects.
    const auto reaches = [&](const AVStream* track) {
        const int entries = avformat_index_get_entries_count(track);
        const AVIndexEntry* last =
            entries > 0 ? avformat_index_get_entry(const_cast<AVStream*>(track), entries - 1) : nullptr;
        return last && last->timestamp * av_q2d(track->time_base) >= fileSeconds;
    };
    int by = mAv->stream;
    if (!reaches(stream)) {
        for (unsigned i = 0; i < mAv->format->nb_streams; ++i) {
            const AVStream* other = mAv->format->streams[i];
            if (other->codecpar->codec_type == AVMEDIA_TYPE_VIDEO
                && !(other->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
                by = int(i);
                break;
            }
        }
    }
    const double base = av_q2d(mAv->format->streams[by]->time_base);
    int result = av_seek_frame(mAv->format, by, std::llround(fileSeconds / base), AVSEEK_FLAG_BACKWARD);
    if (result < 0 && by != mAv->stream)
        result = av_seek_frame(mAv->format, mAv->stream, std::llround(fileSeconds / av_q2d(stream->time_base)),
                               AVSEEK_FLAG_BACKWARD);
    return result >= 0;
}

bool SoundReader::Cancelled() const
{
    return mCancel && mCancel->load(std::memory_order_relaxed);
}

double SoundReader::PacketSeconds(const AVPacket* packet) const
{
    return mRecipe->Seconds(packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts);
}

bool SoundReader::Begin(const Slice& slice)
{
    FreeAll(mQueued);
    if (!mAv || Cancelled())
        return false;
    mFrom = double(slice.firstBin) / Peaks::kBinsPerSecond - kPreroll;
    mTo = slice.endBin < 0 ? std::numeric_limits<double>::infinity() : double(slice.endBin) / Peaks::kBinsPerSecond;
    mLanded = true;
    mRetry = 0;
    mComplete = false;
    // A slice that follows the last one takes up where it stopped; any
    // other starts with a seek. Either way it gets the same packets.
    if (slice.firstBin != mAv->lastEnd) {
        FreeAll(mAv->carried);
        mAv->ended = false;
        if (!(mAv->atStart && mFrom <= 0)) {
            if (!SeekBefore(mFrom) && !Reopen())
                return false;
            mLanded = mFrom <= 0 || mAv->atStart;
        }
    }
    mAv->atStart = false;
    mAv->lastEnd = slice.endBin;
    std::deque<AVPacket*> carried;
    carried.swap(mAv->carried);
    for (AVPacket*& packet : carried) {
        const double t = PacketSeconds(packet);
        if (t < mFrom) {
            av_packet_free(&packet);
        } else if (t >= mTo) {
            mComplete = true;
            mAv->carried.push_back(packet);
        } else {
            if (t >= mTo - kPreroll)
                mAv->carried.push_back(av_packet_clone(packet));
            mQueued.push_back(packet);
        }
    }
    return true;
}

std::unique_ptr<SlicePackets> SoundReader::Next(double seconds)
{
    if (!mAv || Cancelled())
        return nullptr;
    auto out = std::make_unique<SlicePackets>();
    double pieceStart = kNoTime;
    for (AVPacket* packet : mQueued) {
        if (std::isnan(pieceStart))
            pieceStart = PacketSeconds(packet);
        out->mPackets.push_back(packet);
    }
    mQueued.clear();
    while (!mComplete && !mAv->ended) {
        if (Cancelled())
            return nullptr;
        AVPacket* packet = mAv->packet;
        if (av_read_frame(mAv->format, packet) < 0) {
            if (Cancelled())
                return nullptr;
            mAv->ended = true;
            break;
        }
        if (packet->stream_index != mAv->stream) {
            av_packet_unref(packet);
            continue;
        }
        const double t = PacketSeconds(packet);
        if (!mLanded && !std::isnan(t)) {
            if (t > mFrom + 0.001 && mRetry < std::size(kSeekRetries)) {
                // Landed after the second before the slice: further back.
                av_packet_unref(packet);
                ++mRetry;
                if (!(mRetry < std::size(kSeekRetries) && SeekBefore(mFrom - kSeekRetries[mRetry]))) {
                    const qint64 lastEnd = mAv->lastEnd;
                    if (!Reopen())
                        return nullptr;
                    mAv->atStart = false;
                    mAv->lastEnd = lastEnd;
                }
                continue;
            }
            mLanded = true;
        }
        // Only the second before the slice primes its decoder, so its state
        // there does not depend on where a seek landed.
        if (t < mFrom) {
            av_packet_unref(packet);
            continue;
        }
        AVPacket* kept = av_packet_alloc();
        if (!kept)
            return nullptr;
        av_packet_move_ref(kept, packet);
        if (t >= mTo) {
            mAv->carried.push_back(kept);
            mComplete = true;
            break;
        }
        if (t >= mTo - kPreroll)
            mAv->carried.push_back(av_packet_clone(kept));
        out->mPackets.push_back(kept);
        if (std::isnan(pieceStart))
            pieceStart = t;
        if (t - pieceStart >= seconds)
            break;
    }
    out->mLast = mComplete || mAv->ended;
    return out;
}

std::unique_ptr<SoundDecoder> SoundReader::MakeDecoder() const
{
    return std::make_unique<SoundDecoder>(mRecipe);
}

struct SoundDecoder::Contexts {
    AVCodecContext* codec = nullptr;
    AVFrame* frame = av_frame_alloc();
    SwrContext* mixer = nullptr;
    // What the mixer was made for; a frame of another kind makes a new one.
    int mixFormat = -1;
    int mixRate = 0;
    AVChannelLayout mixLayout{};
    std::vector<float> mono;

    ~Contexts()
    {
        swr_free(&mixer);
        avcodec_free_context(&codec);
        av_frame_free(&frame);
        av_channel_layout_uninit(&mixLayout);
    }
};

SoundDecoder::SoundDecoder(std::shared_ptr<const DecoderRecipe> recipe)
    : mRecipe(std::move(recipe))
    , mAv(std::make_unique<Contexts>())
{
}

SoundDecoder::~SoundDecoder() = default;

bool SoundDecoder::Start(SliceBins& bins)
{
    avcodec_free_context(&mAv->codec);
    mBins = &bins;
    mInSlice = true;
    mSlicePackets = mSliceRefused = 0;
    mSliceFrames = 0;
    mNext = kNoTime;
    if (mRecipe && mAv->frame)
        mAv->codec = OpenCodec(*mRecipe);
    return mAv->codec != nullptr;
}

bool SoundDecoder::MixDown(double start, bool* inSlice)
{
    AVFrame* frame = mAv->frame;
    const int count = frame->nb_samples;
    if (count <= 0 || frame->sample_rate <= 0 || frame->ch_layout.nb_channels <= 0)
        return true;
    if (!mAv->mixer || frame->format != mAv->mixFormat || frame->sample_rate != mAv->mixRate
        || av_channel_layout_compare(&frame->ch_layout, &mAv->mixLayout) != 0) {
        // A new kind of frame, at the start or where the stream changes its
        // layout or rate: a mixer for it, at its own rate (no resampling).
        swr_free(&mAv->mixer);
        av_channel_layout_uninit(&mAv->mixLayout);
        AVChannelLayout input{};
        if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&input, frame->ch_layout.nb_channels);
        else
            av_channel_layout_copy(&input, &frame->ch_layout);
        AVChannelLayout mono{};
        av_channel_layout_default(&mono, 1);
        int result = swr_alloc_set_opts2(&mAv->mixer, &mono, AV_SAMPLE_FMT_FLT, frame->sample_rate, &input,
                                         AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&input);
        // Scaled so that the mix never exceeds full scale: two channels
        // become their mean.
        if (result >= 0)
            result = av_opt_set_double(mAv->mixer, "rematrix_maxval", 1.0, 0);
        if (result >= 0)
            result = swr_init(mAv->mixer);
        if (result < 0) {
            swr_free(&mAv->mixer);
            return false;
        }
        mAv->mixFormat = frame->format;
        mAv->mixRate = frame->sample_rate;
        av_channel_layout_copy(&mAv->mixLayout, &frame->ch_layout);
    }
    mAv->mono.resize(std::size_t(count));
    auto* out = reinterpret_cast<uint8_t*>(mAv->mono.data());
    const int mixed =
        swr_convert(mAv->mixer, &out, count, const_cast<const uint8_t**>(frame->extended_data), count);
    if (mixed < 0)
        return false;
    *inSlice = mBins->Add(mAv->mono.data(), mixed, start, frame->sample_rate);
    return true;
}

void SoundDecoder::Receive()
{
    while (mInSlice) {
        const int received = avcodec_receive_frame(mAv->codec, mAv->frame);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return;
        if (received < 0) {
            ++mRefused;
            ++mSliceRefused;
            return;
        }
        ++mFrames;
        ++mSliceFrames;
        const double stamp = mRecipe->Seconds(mAv->frame->best_effort_timestamp);
        // A frame without a stamp follows the one before it.
        const double start = std::isnan(stamp) ? mNext : stamp;
        if (!std::isnan(start)) {
            mNext = start + double(mAv->frame->nb_samples) / std::max(mAv->frame->sample_rate, 1);
            if (!MixDown(start, &mInSlice)) {
                ++mRefused;
                ++mSliceRefused;
            }
        }
        av_frame_unref(mAv->frame);
    }
}

bool SoundDecoder::Feed(const SlicePackets& packets)
{
    if (!mAv->codec || !mBins)
        return false;
    for (const AVPacket* packet : packets.mPackets) {
        if (!mInSlice)
            return false;
        ++mSlicePackets;
        if (avcodec_send_packet(mAv->codec, packet) < 0) {
            ++mRefused;
            ++mSliceRefused;
        } else {
            Receive();
        }
    }
    if (packets.mLast && mInSlice) {
        // The decoder gives up the frames it still holds.
        avcodec_send_packet(mAv->codec, nullptr);
        Receive();
        mInSlice = false;
    }
    return mInSlice;
}

bool SoundDecoder::SliceDecoded() const
{
    return mSlicePackets == 0 || mSliceFrames > 0 || mSliceRefused == 0;
}

} // namespace audio
