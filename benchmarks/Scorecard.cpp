/*
 * Compares measured figures with targets and prints the results as a text table. Each registered
 * measurement forks a child that writes its rows to a temporary file, and the parent appends them
 * to the shared table once the child has ended. The table and the failure flag belong to the
 * parent, so printing has to follow the benchmark run.
 */
#include "benchmarks/Scorecard.h"

#include "core/text/StringUtils.h"
#include "engine/base/Format.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using btframework::StringUtils;

namespace {

// The heading also fixes the number of columns that printing uses, so a row needs six cells, the
// outcome last.
std::vector<std::vector<std::string>> table = {{"work", "figure", "reference", "ratio", "target", ""}};
bool allRan = true;

// In seconds, 0.0005 gives "500 us", 0.25 gives "250 ms" and 2 gives "2 s". Other units are
// printed unscaled.
std::string amount(double value, std::string_view unit) {
    if (unit == "s" && value < 1e-3)
        return engine::format("%.3g us", value * 1e6);
    if (unit == "s" && value < 1)
        return engine::format("%.3g ms", value * 1e3);
    return engine::format("%.3g ", value).append(unit);
}

std::string described(const Figure& figure) {
    return amount(figure.value, figure.unit) + ", " + figure.name;
}

/// The child leaves its rows in a temporary file, as lines of tab-separated cells.
bool runInChild(const std::function<void(Scorecard&)>& measure) {
    std::FILE* rows = std::tmpfile();
    if (!rows)
        return false;
    // Output still buffered here would be copied into the child and written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        Scorecard card(rows);
        measure(card);
        // _Exit does not flush streams, so without this the buffered rows would be lost.
        std::fflush(nullptr);
        std::_Exit(EXIT_SUCCESS);
    }
    int status = 0;
    // A failed fork gives -1. A signal or a non-zero exit code, as from require, makes the status
    // non-zero.
    const bool ran = child > 0 && waitpid(child, &status, 0) == child && status == 0;

    // The child shares this file's offset and leaves it behind its rows. They are read even if it
    // failed.
    std::rewind(rows);
    for (char line[1024]; std::fgets(line, sizeof line, rows);)
        table.push_back(StringUtils::split(StringUtils::trim(line, "\n"), "\t"));
    std::fclose(rows);
    return ran;
}

} // namespace

void Scorecard::atMostTimes(double factor, const Figure& work, const Figure& reference) {
    const double ratio = work.value / reference.value;
    add(work, described(reference), engine::format("%.2f x", ratio), engine::format("at most %g x", factor),
        ratio <= factor);
}

void Scorecard::timesFaster(double factor, const Figure& work, const Figure& reference) {
    // The quotient is the other way up from atMostTimes: 10 s for the reference and 2 s for the
    // work give "5.0 x faster".
    const double ratio = reference.value / work.value;
    add(work, described(reference), engine::format("%.1f x faster", ratio), engine::format("%g x faster", factor),
        ratio >= factor);
}

void Scorecard::atMost(double limit, const Figure& work) {
    add(work, "", "", "at most " + amount(limit, work.unit), work.value <= limit);
}

void Scorecard::atMost(double limit, const Figure& work, const Figure& reference) {
    // A zero reference leaves the ratio blank instead of dividing by it. Only the limit decides
    // the outcome.
    const std::string ratio = reference.value > 0 ? engine::format("%.2f x", work.value / reference.value) : "";
    add(work, described(reference), ratio, "at most " + amount(limit, work.unit), work.value <= limit);
}

void Scorecard::add(const Figure& work, const std::string& reference, const std::string& ratio,
                    const std::string& target, bool met) {
    // Tabs part the cells and a newline ends the row, so neither may occur in a name.
    std::fprintf(_rows, "%s\t%s\t%s\t%s\t%s\t%s\n", work.name.c_str(), amount(work.value, work.unit).c_str(),
                 reference.c_str(), ratio.c_str(), target.c_str(), met ? "met" : "MISSED");
}

Measurement::Measurement(const char* name, std::function<void(Scorecard&)> measure) {
    // Only the pointer to the name is captured, so the text must outlive the run, as a literal
    // does.
    const auto run = [name, measure = std::move(measure)](benchmark::State& state) {
        while (state.KeepRunning()) {
            if (runInChild(measure))
                continue;
            allRan = false;
            table.push_back({name, "", "", "", "", "FAILED"});
            state.SkipWithError("the measurement failed");
        }
    };
    // One iteration means one child; more would repeat its rows in the table.
    benchmark::RegisterBenchmark(name, run)->Iterations(1)->Unit(benchmark::kSecond);
}

double secondsFor(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::pair<double, double> bestOf(int rounds, const std::function<double()>& work,
                                 const std::function<double()>& reference) {
    // Any finite first result replaces infinity. With no rounds, infinity is what comes back.
    std::pair<double, double> best(INFINITY, INFINITY);
    for (int round = 0; round < rounds; ++round) {
        best.first = std::min(best.first, work());
        best.second = std::min(best.second, reference());
    }
    return best;
}

// Ends the process at once, which runInChild sees as a failure. Called outside a child, it would
// end the whole run.
void require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "Expected: %s\n", what);
    std::_Exit(EXIT_FAILURE);
}

bool printScorecard() {
    // Each column grows to its longest cell, the heading included, before anything is printed.
    std::vector<int> widths(table.front().size());
    for (const auto& row : table) {
        for (size_t i = 0; i < widths.size(); ++i)
            widths[i] = std::max<int>(widths[i], row[i].size());
    }
    std::puts("");
    for (const auto& row : table) {
        for (size_t i = 0; i < widths.size(); ++i)
            std::printf("%-*s  ", widths[i], row[i].c_str());
        std::puts("");
    }
    return allRan;
}
