/*
 * Decodes a picture resource on its first request and keeps it by id, so later requests get the
 * same object until the resource store's generation changes.
 */
#include "PictureResource.h"

#include "PictReader.h"
#include "ResourceStore.h"

#include <map>

namespace {

struct PictureCache {
    UInt32 generation = 0;
    std::map<ResIDT, std::unique_ptr<Picture>> pictures;
};

// A changed generation destroys every cached picture before any lookup, so pointers handed out
// earlier must not be used after it.
PictureCache& Cache() {
    static PictureCache cache;
    if (cache.generation != ResourceStore::Generation()) {
        cache.pictures.clear();
        cache.generation = ResourceStore::Generation();
    }
    return cache;
}

} // namespace

PicHandle GetPicture(ResIDT id) {
    PictureCache& cache = Cache();
    if (auto it = cache.pictures.find(id); it != cache.pictures.end()) {
        return it->second.get();
    }
    const std::optional<SPictureResource> resource = ResourceStore::GetPicture(id);
    if (!resource) {
        return nullptr;
    }
    std::unique_ptr<Picture> picture =
        resource->isPNG ? PictureFromImageData(resource->bytes) : PictReader::Read(resource->bytes);
    // Failures are not cached, so the next request asks the store again.
    if (!picture) {
        return nullptr;
    }
    return (cache.pictures[id] = std::move(picture)).get();
}
