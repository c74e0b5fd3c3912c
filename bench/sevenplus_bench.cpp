// Speed of the 7plus codec: a 5 MB random file encoded into parts of at most 36000 bytes
// (about 170 parts), and those parts decoded again, on one processor and on those 7PLUS.EXE
// takes. Prints MB/s of the file; asserts nothing.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/dos/tasks.h"
#include "platform/sevenplus/decoder.h"
#include "platform/sevenplus/encoder.h"
#include "tests/support/encode_whole_file.h"

namespace {

constexpr std::size_t kFileSize = 5 * 1024 * 1024;

const std::string& RandomFile() {
  // Built at the first call and kept, so later calls return the same string without a copy.
  static const std::string data = [] {
    // The fixed seed gives the same bytes in every run, which keeps timings comparable.
    std::mt19937 random(1);
    std::string bytes(kFileSize, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    return bytes;
  }();
  return data;
}

sevenplus::EncodeOptions Options() {
  sevenplus::EncodeOptions options;
  options.linesPerPart = sevenplus::LinesPerPartForSize(36000);
  return options;
}

void EncodeFiveMegabytes(benchmark::State& state) {
  // Outlives the loop because the part counter is read after the last iteration.
  std::vector<sevenplus::OutputFile> parts;
  for (auto _ : state) {
    sevenplus::EncodeFile(RandomFile(), "RANDOM.BIN", 0x58CF645C, Options(), parts);
    // Keeps the optimizer from treating the result as unused.
    benchmark::DoNotOptimize(parts.data());
  }
  state.counters["parts"] = static_cast<double>(parts.size());
  // Counts bytes of the original file, not of the longer encoded text: 10 iterations make
  // 52,428,800 bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kFileSize));
}

void Decode(benchmark::State& state, const base::TaskRunner& runner) {
  std::vector<sevenplus::OutputFile> parts;
  // Encoded before the loop, so the decoding time does not include it.
  sevenplus::EncodeFile(RandomFile(), "RANDOM.BIN", 0x58CF645C, Options(), parts);
  std::vector<std::string_view> texts;
  // The texts are views, so parts must stay unchanged while the loop runs.
  for (const sevenplus::OutputFile& part : parts) texts.push_back(part.text);
  for (auto _ : state) {
    // A new set and problem list in each iteration make every decode start from nothing.
    sevenplus::SetState set;
    std::vector<sevenplus::PartProblem> problems;
    sevenplus::DecodeParts(texts, set, problems, runner);
    benchmark::DoNotOptimize(set.data.data());
  }
  state.counters["parts"] = static_cast<double>(parts.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kFileSize));
}

void DecodeFiveMegabytes(benchmark::State& state) { Decode(state, base::RunInOrder); }

void DecodeFiveMegabytesOnAllProcessors(benchmark::State& state) { Decode(state, dos::RunTasks); }

BENCHMARK(EncodeFiveMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeFiveMegabytes)->Unit(benchmark::kMillisecond);
// Wall-clock time is used because the default, the main thread's processor time, would miss work
// done on other threads and overstate the speed.
BENCHMARK(DecodeFiveMegabytesOnAllProcessors)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
