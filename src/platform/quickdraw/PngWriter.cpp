#include "PngWriter.h"

#include <QImage>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <iterator>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include <pthread.h>

namespace {

constexpr UInt8 kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr UInt8 kFilterUp = 2;

void PutU32(ByteBlock& out, UInt32 v) {
    out.push_back(UInt8(v >> 24));
    out.push_back(UInt8(v >> 16));
    out.push_back(UInt8(v >> 8));
    out.push_back(UInt8(v));
}

void PutChunk(ByteBlock& out, const char (&type)[5], const UInt8* data, std::size_t size) {
    PutU32(out, UInt32(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) {
        out.insert(out.end(), data, data + size);
    }
    PutU32(out, UInt32(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// One band of rows, filtered and deflated as a piece of the image's one zlib stream.
struct Band {
    ByteBlock deflated;
    uLong adler = 1;
    uLong rawSize = 0;
    bool ok = false;
};

// Rows first .. first + count - 1, each as its filter byte and its pixels' red, green and blue
// less those of the row above.
void FilterRows(const QImage& image, int first, int count, ByteBlock& raw) {
    const int width = image.width();
    const std::size_t stride = 1 + std::size_t(width) * 3;
    raw.resize(stride * std::size_t(count));
    UInt8* out = raw.data();
    for (int y = first; y < first + count; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* above = y > 0 ? reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)) : nullptr;
        *out++ = kFilterUp;
        // A row like the one above (a page's margins, the long stretches of its staves) is zeros.
        if (above != nullptr && std::memcmp(row, above, std::size_t(width) * sizeof(QRgb)) == 0) {
            std::memset(out, 0, std::size_t(width) * 3);
            out += std::size_t(width) * 3;
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const QRgb c = row[x];
            const QRgb a = above != nullptr ? above[x] : 0;
            *out++ = UInt8(qRed(c) - qRed(a));
            *out++ = UInt8(qGreen(c) - qGreen(a));
            *out++ = UInt8(qBlue(c) - qBlue(a));
        }
    }
}

// What a thread deflates bands with, kept from band to band and from page to page: the
// compressor's state and the rows' buffers were a quarter of a megabyte made and let go for every
// band, which the allocator handed back to the system and the next band faulted in again.
struct BandScratch {
    z_stream z{};
    bool ready = false;
    ByteBlock raw;
    ByteBlock deflated;

    BandScratch() = default;
    BandScratch(const BandScratch&) = delete;
    BandScratch& operator=(const BandScratch&) = delete;
    ~BandScratch() {
        if (ready) {
            deflateEnd(&z);
        }
    }
    // The compressor as a fresh one starts; false when it cannot be made.
    bool Start() {
        if (ready) {
            return deflateReset(&z) == Z_OK;
        }
        z = z_stream{};
        ready = deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE) == Z_OK;
        return ready;
    }
};

// A band ends on a byte boundary (a sync flush) so that the next band's deflate stream follows it
// directly; the last band ends the stream.
void DeflateBand(const QImage& image, int index, Band& band) {
    const int first = index * PngWriter::kBandRows;
    const int count = std::min(PngWriter::kBandRows, image.height() - first);
    const bool last = first + count == image.height();
    thread_local BandScratch scratch;
    try {
        ByteBlock& raw = scratch.raw;
        FilterRows(image, first, count, raw);
        if (!scratch.Start()) {
            return;
        }
        z_stream& z = scratch.z;
        scratch.deflated.resize(deflateBound(&z, uLong(raw.size())) + 16);
        z.next_in = raw.data();
        z.avail_in = uInt(raw.size());
        z.next_out = scratch.deflated.data();
        z.avail_out = uInt(scratch.deflated.size());
        const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        const bool done = last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
        band.deflated.assign(scratch.deflated.begin(),
                             scratch.deflated.begin() + std::ptrdiff_t(z.total_out));
        band.adler = adler32(1, raw.data(), uInt(raw.size()));
        band.rawSize = uLong(raw.size());
        band.ok = done;
    } catch (const std::bad_alloc&) {
        band.ok = false;
    }
}

// Threads that deflate bands, kept from one image to the next: making them for every page of an
// export cost their stacks and allocator arenas afresh each time, page faults and all.
class BandWorkers {
public:
    static BandWorkers& Shared() {
        static BandWorkers workers;
        // A child process made by fork has none of its parent's helper threads, and waiting for
        // them would never end: it starts afresh with a pool of its own (the parent's is left as the
        // fork copied it, never used or joined).
        static const int registered = pthread_atfork(nullptr, nullptr, [] { InChild() = new BandWorkers; });
        (void)registered;
        return InChild() != nullptr ? *InChild() : workers;
    }
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;
    ~BandWorkers() {
        {
            const std::lock_guard<std::mutex> lock(mMutex);
            mStopping = true;
        }
        mWake.notify_all();
        for (std::thread& t : mThreads) {
            t.join();
        }
    }

    // Runs work on this thread and on up to helpers others at once; returns when every one has
    // finished it. One caller at a time.
    void Run(unsigned helpers, const std::function<void()>& work) {
        const std::lock_guard<std::mutex> oneCaller(mCallers);
        {
            std::unique_lock<std::mutex> lock(mMutex);
            try {
                while (mThreads.size() < helpers) {
                    mThreads.emplace_back([this] { Serve(); });
                }
            } catch (const std::system_error&) {
                // Fewer helpers: the others do the rest.
            }
            mJob = &work;
            mUnclaimed = std::min<std::size_t>(helpers, mThreads.size());
            mRunning = mUnclaimed;
        }
        mWake.notify_all();
        work();
        std::unique_lock<std::mutex> lock(mMutex);
        mDone.wait(lock, [this] { return mRunning == 0; });
        mJob = nullptr;
    }

private:
    BandWorkers() = default;

    static BandWorkers*& InChild() {
        static BandWorkers* pool = nullptr;
        return pool;
    }

    void Serve() {
        std::unique_lock<std::mutex> lock(mMutex);
        for (;;) {
            mWake.wait(lock, [this] { return mStopping || mUnclaimed > 0; });
            if (mStopping) {
                return;
            }
            --mUnclaimed;
            const std::function<void()>& job = *mJob;
            lock.unlock();
            job();
            lock.lock();
            if (--mRunning == 0) {
                mDone.notify_all();
            }
        }
    }

    std::mutex mCallers;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mDone;
    std::vector<std::thread> mThreads;
    const std::function<void()>* mJob = nullptr;
    std::size_t mUnclaimed = 0; // helpers still to take up the job
    std::size_t mRunning = 0;   // helpers that have not finished it
    bool mStopping = false;
};

} // namespace

namespace PngWriter {

bool Encode(const QImage& source, int dotsPerMeter, ByteBlock& outBytes, unsigned threads) {
    if (source.isNull() || source.width() <= 0 || source.height() <= 0) {
        return false;
    }
    // An image already of 32-bit RGB is read where it lies.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int bands = (image.height() + kBandRows - 1) / kBandRows;
    std::vector<Band> done(std::size_t(bands), Band{});
    if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    threads = std::min<unsigned>(threads, unsigned(bands));
    // Each worker takes the next band not yet taken and fills that band's own slot.
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < bands; i = next++) {
            DeflateBand(image, i, done[std::size_t(i)]);
        }
    };
    BandWorkers::Shared().Run(threads - 1, work);

    ByteBlock stream{0x78, 0x01}; // deflate, 32K window, fastest
    uLong adler = 1;
    for (const Band& band : done) {
        if (!band.ok) {
            return false;
        }
        stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
        adler = adler32_combine(adler, band.adler, z_off_t(band.rawSize));
    }
    PutU32(stream, UInt32(adler));

    ByteBlock out(std::begin(kSignature), std::end(kSignature));
    UInt8 header[13];
    const auto put = [](UInt8* at, UInt32 v) {
        at[0] = UInt8(v >> 24), at[1] = UInt8(v >> 16), at[2] = UInt8(v >> 8), at[3] = UInt8(v);
    };
    put(header, UInt32(image.width()));
    put(header + 4, UInt32(image.height()));
    header[8] = 8;  // bits a sample
    header[9] = 2;  // red, green, blue
    header[10] = 0; // deflate
    header[11] = 0; // the adaptive filters
    header[12] = 0; // not interlaced
    PutChunk(out, "IHDR", header, sizeof header);
    if (dotsPerMeter > 0) {
        UInt8 phys[9];
        put(phys, UInt32(dotsPerMeter));
        put(phys + 4, UInt32(dotsPerMeter));
        phys[8] = 1; // metres
        PutChunk(out, "pHYs", phys, sizeof phys);
    }
    // In pieces, each well within a chunk's largest length.
    constexpr std::size_t kIdatBytes = std::size_t(1) << 20;
    for (std::size_t at = 0; at < stream.size(); at += kIdatBytes) {
        PutChunk(out, "IDAT", stream.data() + at, std::min(kIdatBytes, stream.size() - at));
    }
    PutChunk(out, "IEND", nullptr, 0);
    outBytes = std::move(out);
    return true;
}

} // namespace PngWriter
