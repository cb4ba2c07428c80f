/*
 * Groups import jobs by file and shares the groups among up to eight threads, the calling one
 * included, through one atomic counter. Each thread keeps its own MeshImporter, and each job
 * writes only its own result fields, so threads share nothing else. Every mesh that comes out
 * lacking texture coordinates gets some before Run returns.
 */
#include "ParallelImport.h"

#include "TexCoordMaker.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

namespace torsanel {

namespace {

// Every material is textured, the translucent ones' fallback too.
void MakeTexCoords(SourceMesh& mesh) {
    // Only meshes without texture coordinates get them, wrapped around the mesh's longest axis.
    if (!mesh.IsTextured())
        TexCoordMaker::WrapAroundLongestAxis(mesh, 4.0f);
}

} // namespace

void ParallelImport::RunOne(MeshImporter& importer, ImportJob& job) {
    if (job.parts) {
        job.ok =
            importer.ImportParts(job.file, job.selection.exclude, job.toModel, job.partsFound, job.error);
        // Runs over whatever parts were found, whatever ok says; partBounds gets one box per part,
        // in the same order.
        for (ImportedPart& part : job.partsFound) {
            MakeTexCoords(part.mesh);
            job.partBounds.push_back(UsedBounds(part.mesh));
        }
        return;
    }
    job.ok = importer.Import(job.file, job.selection, job.toModel, job.mesh, job.color, job.error);
    if (job.ok) {
        MakeTexCoords(job.mesh);
        job.bounds = UsedBounds(job.mesh);
    }
}

void ParallelImport::Run(std::vector<ImportJob>& jobs) {
    std::map<std::string, std::size_t> groupOfFile;
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // Groups are numbered in the order their file first appears among the jobs.
        const auto [it, added] = groupOfFile.try_emplace(jobs[i].file, groups.size());
        if (added)
            groups.emplace_back();
        groups[it->second].push_back(i);
    }
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        MeshImporter importer;
        // Each atomic increment hands out a group index once, so every group runs on exactly one
        // thread; a thread stops at the first index past the end.
        for (std::size_t g = next++; g < groups.size(); g = next++) {
            for (std::size_t i : groups[g])
                RunOne(importer, jobs[i]);
        }
    };
    const std::size_t threads =
        std::min<std::size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u), groups.size());
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    // The calling thread works as one of the threads.
    work();
    // Joining before returning ensures no thread touches jobs afterwards.
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace torsanel
