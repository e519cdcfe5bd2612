// What must stay linear in the number of objects: removing every child of a container (first
// child first, and last child first), unlistening the per-frame event on n objects, and tearing
// down a domain that registered n per-frame listeners, at n = 8,000, 16,000 and 32,000 (a linear
// cost doubles from row to row). Milliseconds per whole run, medians of interleaved rounds; the
// set-up of each run is not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "pg/display/domain.hpp"
#include "pg/display/node.hpp"
#include "pg/display/runtime.hpp"
#include "rounds.hpp"

namespace {

using namespace pg;
using pgbench::threadCpuNs;

std::vector<std::shared_ptr<Node>> nodes(int n) {
    std::vector<std::shared_ptr<Node>> out;
    for (int i = 0; i < n; ++i) out.push_back(std::make_shared<Container>());
    return out;
}

Handler counter(const void* owner) {
    return Handler::token(owner, "frame", [](Event&) {});
}

// Each returns the CPU time of the part measured.
double removeFirstFirst(int n) {
    auto box = std::make_shared<Container>();
    for (auto& kid : nodes(n)) box->addChild(kid);
    const std::int64_t t0 = threadCpuNs();
    while (box->childCount()) box->removeChildAt(0);
    return double(threadCpuNs() - t0);
}

double removeLastFirst(int n) {
    auto box = std::make_shared<Container>();
    auto kids = nodes(n);
    for (auto& kid : kids) box->addChild(kid);
    const std::int64_t t0 = threadCpuNs();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) box->removeChild(it->get());
    return double(threadCpuNs() - t0);
}

double unlistenAll(int n) {
    auto all = nodes(n);
    for (auto& node : all) node->listen(events::frame, counter(node.get()));
    const std::int64_t t0 = threadCpuNs();
    for (auto& node : all) node->unlisten(events::frame, counter(node.get()));
    return double(threadCpuNs() - t0);
}

double teardownDomain(int n) {
    auto all = nodes(n);
    Domain module("module", &Domain::host());
    {
        Domain::Scope scope(module);
        for (auto& node : all) node->listen(events::frame, counter(node.get()));
    }
    const std::int64_t t0 = threadCpuNs();
    module.teardown();
    return double(threadCpuNs() - t0);
}

void LinearRemoval(benchmark::State& state) {
    const int n = int(state.range(0));
    Runtime::get().reset();
    struct Case {
        const char* name;
        double (*run)(int);
        std::vector<double> ns;
    };
    std::vector<Case> cases = {{"remove_children_first_first_ms", removeFirstFirst, {}},
                               {"remove_children_last_first_ms", removeLastFirst, {}},
                               {"unlisten_objects_ms", unlistenAll, {}},
                               {"teardown_domain_ms", teardownDomain, {}}};
    for (auto _ : state) {
        for (int round = 0; round < 9; ++round)
            for (Case& c : cases) c.ns.push_back(c.run(n));
        for (Case& c : cases) state.counters[c.name] = pgbench::median(c.ns) / 1e6;
    }
    Runtime::get().reset();
}

}  // namespace

BENCHMARK(LinearRemoval)->Arg(8000)->Arg(16000)->Arg(32000)->Iterations(1)->Unit(benchmark::kMillisecond);
