#pragma once
// Writes of separate files that go on beside the caller's own work: each file's sync then
// waits for the disk at the same time as the others', not after them.

#include <functional>
#include <future>
#include <vector>

namespace Vandrel {

class ParallelWrites {
public:
    ParallelWrites() = default;
    ParallelWrites(const ParallelWrites&) = delete;
    ParallelWrites& operator=(const ParallelWrites&) = delete;
    ~ParallelWrites() { Wait(); }

    void Start(std::function<void()> write) {
        writes_.push_back(std::async(std::launch::async, std::move(write)));
    }

    // Waits for every write; the first that failed throws here, once all have ended.
    void Finish() {
        std::exception_ptr failure;
        for (std::future<void>& write : writes_) {
            try {
                write.get();
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
        writes_.clear();
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    void Wait() {
        for (std::future<void>& write : writes_)
            if (write.valid())
                write.wait();
    }

    std::vector<std::future<void>> writes_;
};

} // namespace Vandrel
