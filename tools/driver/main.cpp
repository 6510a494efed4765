#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/launch_options.h"
#include "driver/player.h"

namespace {

using namespace orbika::driver;

void AddOptions(CLI::App& program, Options& options) {
    program.add_option("--data-dir", options.DataFolder, "In place of a fresh temporary folder")
        ->type_name("DIR")
        ->check(CLI::Validator(orbika::app::ObjectionToDataFolder, ""));
    program.add_option("--seed", options.Seed, "One seed, clock and script give one run")->type_name("N");
    program.add_option("--clock", options.Clock, "The wall clock at the start")->capture_default_str();
    program.add_option("--size", options.Size, "The window, in pixels")->capture_default_str();
    program.add_flag("--cheats", options.Launch.Cheats, "Wire up the cheat console");
    program.add_option("--sample", options.Launch.Sample, orbika::app::DescribeSampleOption())->type_name("NAME");
    program.add_option("--log", options.LogFile, "Keep the game's log")->type_name("FILE");
    program.add_option("--shots", options.ShotsFolder, "Where a shot named by a relative path goes")->type_name("DIR");
    program.add_flag("-v,--verbose", options.Verbose, "Print each step and the game's log");
    program.add_option("--promise", options.PromiseFile, "Where promise keeps what an action showed")
        ->type_name("FILE");
    program
        .add_option("--kill-within", options.KillWithinSeconds,
                    "Write the files as a device does, waiting for the disk in the background; after the first "
                    "change that a promise shows, frames keep to the wall clock and a SIGKILL comes at a random "
                    "moment within that many seconds")
        ->type_name("SECONDS")
        ->check(CLI::PositiveNumber);
}

int Fail(const std::exception& error, int status) {
    std::fprintf(stderr, "orbika-drive: %s\n", error.what());
    return status;
}

}  // namespace

// Only setting up the options can throw past the handlers, and only by a fault in this file.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    Options options;

    std::string path;
    CLI::App program("Plays the game from a script, on a hand-stepped clock and without a display.", "orbika-drive");
    AddOptions(program, options);
    program.add_option("SCRIPT", path, "- reads standard input; its first line may be \"# options: ...\"")->required();
    program.footer(DescribeSteps());

    try {
        program.parse(argc, argv);
        const Script script = ReadScript(path);

        // The command line is read once more, so that it holds over the script's own options.
        CLI::App firstLine;
        AddOptions(firstLine, options);
        firstLine.parse(script.Options);
        program.parse(argc, argv);
        // A verbose run is told line by line, so that a script watching its output sees each step and each line of
        // the game's log as it comes.
        if (options.Verbose) std::setvbuf(stdout, nullptr, _IOLBF, 0);
        return Play(script, options);
    } catch (const CLI::Success& help) {
        return program.exit(help);
    } catch (const CLI::ParseError& error) {
        return Fail(error, kBadUsage);
    } catch (const UsageError& error) {
        return Fail(error, kBadUsage);
    } catch (const std::exception& error) {
        return Fail(error, kStepFailed);
    }
}
