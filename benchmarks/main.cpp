/*
 * Runs the registered benchmarks, then prints the table they filled and turns its result into the
 * exit code.
 */
#include "benchmarks/Scorecard.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    return printScorecard() ? EXIT_SUCCESS : EXIT_FAILURE;
}
