/*
 * Draws, judges and keeps candidates in a loop that fills a report, then turns that report into
 * text. Each accepted candidate joins the list that later ones are compared with, so the result
 * depends on the order of attempts. Rejections are tallied by reason along the way, and the first
 * message for each is saved for the text.
 */
#include "App/Generator/LevelGenerator.h"

#include <fmt/format.h>

#include "App/StopSignals.h"

namespace Tollmere::App {

namespace {

constexpr std::size_t kCandidatesPerLevel = 30;

}  // namespace

GenerationReport GenerateLevels(const SessionOptions& options, const LevelFamily& family,
                                const GenerateOptions& generate) {
    GenerationReport report;
    std::vector<const Content::LevelDefinition*> others;
    // These point into `options.content`, which must stay unchanged until the loop is done.
    for (const auto* layouts : {&options.content.levels, &options.content.fakeLevels}) {
        for (const Content::LevelLayout& layout : *layouts) {
            others.push_back(&layout.definition);
        }
    }
    // Kept layouts live here so the pointers in `others` stay valid as more are kept.
    std::vector<std::unique_ptr<Content::LevelDefinition>> keptLayouts;
    JudgeOptions judge;
    judge.teaching = family.teaching;
    judge.mostPlays = generate.mostPlays;
    // A count of 10 with no limit set allows 300 attempts. A count of 0 skips the loop and gives
    // an empty report.
    const std::size_t most =
        generate.mostCandidates > 0 ? generate.mostCandidates : kCandidatesPerLevel * generate.count;
    for (std::size_t attempt = 0; report.kept.size() < generate.count && attempt < most; ++attempt) {
        // Checked between candidates, so a stop request still returns the levels kept so far.
        if (StopSignals::Requested()) {
            break;
        }
        // Seeded per attempt, so how much randomness one candidate used does not shift the next.
        CandidateRandom random(CandidateRandom::SeedOf(generate.seed, family.name, attempt));
        const nlohmann::json document = family.draw(random, static_cast<int>(report.kept.size() + 1));
        // Numbered by kept levels, not attempts: with 6 kept, every candidate is 007 until one is
        // accepted.
        const std::string fileName = fmt::format("{}-{:03}.json", family.name, report.kept.size() + 1);
        ++report.candidates;
        CandidateVerdict verdict = JudgeCandidate(options, document, fileName, others, judge);
        const auto kind = static_cast<std::size_t>(verdict.rejection);
        // Runs before the check below, so accepted candidates are counted too, under None.
        if (++report.rejected[kind] == 1) {
            // The reader's faults name the file already.
            report.firstDetail[kind] = verdict.detail.starts_with(fileName)
                                           ? verdict.detail
                                           : fmt::format("{}: {}", fileName, verdict.detail);
        }
        if (verdict.rejection != Rejection::None) {
            continue;
        }
        GeneratedLevel level;
        level.fileName = fileName;
        level.document = document;
        level.solution = verdict.solution;
        level.measures = MeasureLevel(WithOnlyLevel(options, verdict.layout), 0, verdict.solution,
                                      static_cast<long long>(verdict.botPlays));
        report.kept.push_back(std::move(level));
        // The verdict lasts one iteration, so later comparisons need this copy.
        keptLayouts.push_back(std::make_unique<Content::LevelDefinition>(verdict.layout.definition));
        others.push_back(keptLayouts.back().get());
    }
    return report;
}

std::string DescribeGeneration(const std::string& family, const GenerationReport& report) {
    std::string rejected;
    for (std::size_t kind = 1; kind < kRejectionKinds; ++kind) {
        if (report.rejected[kind] > 0) {
            rejected += fmt::format("{}{} {}", rejected.empty() ? "" : ", ", report.rejected[kind],
                                    DescribeRejection(static_cast<Rejection>(kind)));
        }
    }
    std::string text = fmt::format("{}: {} candidates, {} kept; rejected: {}", family, report.candidates,
                                   report.kept.size(), rejected.empty() ? "none" : rejected);
    for (std::size_t kind = 1; kind < kRejectionKinds; ++kind) {
        // An empty detail was stored as the file name and ": ", which would print a line that says
        // nothing.
        if (report.rejected[kind] > 0 && !report.firstDetail[kind].ends_with(": ")) {
            text += fmt::format("\n  first {}: {}", DescribeRejection(static_cast<Rejection>(kind)),
                                report.firstDetail[kind]);
        }
    }
    return text;
}

}  // namespace Tollmere::App
