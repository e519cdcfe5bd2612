// What must stay linear in the number of objects, at n = 32,000: removing every child of a
// container (first child first, and last child first), unlistening the per-frame event on n
// objects, and tearing down a domain that registered n per-frame listeners. Milliseconds per
// whole run, medians of interleaved rounds; the set-up of each run is not timed.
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

constexpr int kN = 32000;

std::vector<std::shared_ptr<Node>> nodes(int n) {
    std::vector<std::shared_ptr<Node>> out;
    for (int i = 0; i < n; ++i) out.push_back(std::make_shared<Container>());
    return out;
}

Handler counter(const void* owner) {
    return Handler::token(owner, "frame", [](Event&) {});
}

// Each returns the CPU time of the part measured.
double removeFirstFirst() {
    auto box = std::make_shared<Container>();
    for (auto& n : nodes(kN)) box->addChild(n);
    const std::int64_t t0 = threadCpuNs();
    while (box->childCount()) box->removeChildAt(0);
    return double(threadCpuNs() - t0);
}

double removeLastFirst() {
    auto box = std::make_shared<Container>();
    auto kids = nodes(kN);
    for (auto& n : kids) box->addChild(n);
    const std::int64_t t0 = threadCpuNs();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) box->removeChild(it->get());
    return double(threadCpuNs() - t0);
}

double unlistenAll() {
    auto all = nodes(kN);
    for (auto& n : all) n->listen(events::frame, counter(n.get()));
    const std::int64_t t0 = threadCpuNs();
    for (auto& n : all) n->unlisten(events::frame, counter(n.get()));
    return double(threadCpuNs() - t0);
}

double teardownDomain() {
    auto all = nodes(kN);
    Domain module("module", &Domain::host());
    {
        Domain::Scope scope(module);
        for (auto& n : all) n->listen(events::frame, counter(n.get()));
    }
    const std::int64_t t0 = threadCpuNs();
    module.teardown();
    return double(threadCpuNs() - t0);
}

void LinearRemoval(benchmark::State& state) {
    Runtime::get().reset();
    struct Case {
        const char* name;
        double (*run)();
        std::vector<double> ns;
    };
    std::vector<Case> cases = {{"remove_children_first_first_ms", removeFirstFirst, {}},
                               {"remove_children_last_first_ms", removeLastFirst, {}},
                               {"unlisten_objects_ms", unlistenAll, {}},
                               {"teardown_domain_ms", teardownDomain, {}}};
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round)
            for (Case& c : cases) c.ns.push_back(c.run());
        for (Case& c : cases) state.counters[c.name] = pgbench::median(c.ns) / 1e6;
    }
    Runtime::get().reset();
}

}  // namespace

BENCHMARK(LinearRemoval)->Iterations(1)->Unit(benchmark::kMillisecond);
