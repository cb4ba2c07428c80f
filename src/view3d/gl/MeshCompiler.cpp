#include "view3d/gl/MeshCompiler.h"

#include "scene/SceneWalk.h"
#include "view3d/core/DetailLevels.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace torsanel {

namespace {

// How many prepared meshes may wait for the drawing thread: enough to keep it busy, few enough that
// their vertices cost little memory.
constexpr std::size_t kPreparedAhead = 6;

} // namespace

void CompileMeshes(std::span<OpenGLMeshShapeDLSceneNode* const> meshes, const MeshProgress& progress) {
    std::size_t total = 0;
    for (const OpenGLMeshShapeDLSceneNode* mesh : meshes)
        total += mesh->TriangleCount();
    if (progress)
        progress(0, total);

    // Both threads prepare meshes, taken in order; only this one loads them, in the same order. Loading
    // costs less than preparing, so this thread prepares too whenever the next mesh to load is not
    // ready, rather than wait for it.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::optional<OpenGLMeshShapeDLSceneNode::Prepared>> ready(meshes.size());
    std::size_t taken = 0;  // meshes a thread has begun to prepare
    std::size_t loaded = 0; // meshes loaded into their buffers
    bool stop = false;
    // The next mesh to prepare, or none while enough wait to be loaded (or all are taken).
    const auto take = [&]() -> std::optional<std::size_t> {
        if (taken == meshes.size() || taken >= loaded + kPreparedAhead)
            return std::nullopt;
        return taken++;
    };
    // Prepares mesh i with the lock let go meanwhile.
    const auto prepare = [&](std::unique_lock<std::mutex>& lock, std::size_t i) {
        lock.unlock();
        OpenGLMeshShapeDLSceneNode::Prepared prepared = meshes[i]->Prepare();
        lock.lock();
        ready[i] = std::move(prepared);
        changed.notify_all();
    };
    std::thread worker([&] {
        std::unique_lock lock(mutex);
        while (!stop) {
            const std::optional<std::size_t> i = take();
            if (!i) {
                if (taken == meshes.size())
                    return;
                changed.wait(lock);
                continue;
            }
            prepare(lock, *i);
        }
    });

    std::size_t done = 0;
    for (std::size_t k = 0; k < meshes.size(); ++k) {
        OpenGLMeshShapeDLSceneNode::Prepared prepared;
        {
            std::unique_lock lock(mutex);
            while (!ready[k]) {
                if (const std::optional<std::size_t> i = take())
                    prepare(lock, *i);
                else
                    changed.wait(lock);
            }
            prepared = std::move(*ready[k]);
            ready[k].reset();
            ++loaded;
            changed.notify_all();
        }
        meshes[k]->Compile(prepared);
        done += meshes[k]->TriangleCount();
        if (progress)
            progress(done, total);
    }
    {
        std::lock_guard lock(mutex);
        stop = true;
        changed.notify_all();
    }
    worker.join();
}

std::vector<OpenGLMeshShapeDLSceneNode*> AllMeshes(ISceneNode& root) {
    std::vector<OpenGLMeshShapeDLSceneNode*> meshes;
    for (ISceneNode* node : AllNodes(root)) {
        if (auto* mesh = dynamic_cast<OpenGLMeshShapeDLSceneNode*>(node))
            meshes.push_back(mesh);
    }
    return meshes;
}

// What the builder's thread and the drawing thread share.
struct DetailLevelBuilder::Shared {
    std::atomic<bool> stop{false};
    // Meshes whose levels have been handed over, in the builder's order.
    std::atomic<std::size_t> built{0};
    std::thread thread;
};

DetailLevelBuilder::DetailLevelBuilder(std::vector<OpenGLMeshShapeDLSceneNode*> meshes)
    : meshes_(std::move(meshes)), shared_(std::make_shared<Shared>()) {
    // The largest meshes gain the most: they come first.
    std::stable_sort(meshes_.begin(), meshes_.end(),
                     [](const auto* a, const auto* b) { return a->TriangleCount() > b->TriangleCount(); });
    shared_->thread = std::thread([meshes = meshes_, shared = shared_] {
        std::vector<Vec3> normals;
        for (OpenGLMeshShapeDLSceneNode* mesh : meshes) {
            if (shared->stop.load(std::memory_order_relaxed))
                return;
            mesh->ComputeVertexNormals(normals);
            mesh->SetDetailLevels(BuildDetailLevels(mesh->Data(), normals));
            shared->built.fetch_add(1, std::memory_order_release);
        }
    });
}

DetailLevelBuilder::~DetailLevelBuilder() {
    shared_->stop = true;
    shared_->thread.join();
}

bool DetailLevelBuilder::CompileReady(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    const std::size_t built = shared_->built.load(std::memory_order_acquire);
    while (recorded_ < built) {
        meshes_[recorded_++]->CompileDetailLevels();
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
            break;
    }
    return Done();
}

bool DetailLevelBuilder::Done() const {
    return recorded_ == meshes_.size();
}

} // namespace torsanel
