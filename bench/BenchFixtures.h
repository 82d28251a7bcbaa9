#pragma once
// One fixture per test backend, built on first use and kept for every run of the benchmarks;
// DropFixtures ends them before the application object goes.

#include "TestBackends.h"

#include <map>
#include <memory>
#include <string>

template <class Fixture> std::map<std::string, std::unique_ptr<Fixture>>& Fixtures() {
    static std::map<std::string, std::unique_ptr<Fixture>> fixtures;
    return fixtures;
}

template <class Fixture> Fixture& FixtureFor(const TestBackend& backend) {
    auto& f = Fixtures<Fixture>()[backend.name];
    if (!f)
        f = std::make_unique<Fixture>(backend);
    return *f;
}

template <class Fixture> void DropFixtures() {
    Fixtures<Fixture>().clear();
}
