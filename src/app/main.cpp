#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <string>

#include "app/desktop.h"
#include "app/launch_options.h"
#include "platform/desktop/message_box.h"

namespace {

constexpr int kCannotStart = 1;
constexpr int kBadUsage = 2;

int Fail(const std::exception& error, int status) {
    std::fprintf(stderr, "orbika: %s\n", error.what());
    return status;
}

// A start that cannot go on, as on a data folder that another game holds, says why on the desktop too: a player who
// started the game from a launcher sees no terminal. What the command line got wrong stays on the terminal, as only
// someone who typed it there can mend it.
int Refuse(const std::exception& error) {
    const int status = Fail(error, kCannotStart);
    // The line as a sentence, with each of its parts on a line of its own, so that the box stays narrow.
    std::string text = error.what();
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    for (std::size_t at = text.find(": "); at != std::string::npos; at = text.find(": ", at)) {
        text.replace(at, 2, ":\n");
    }
    orbika::platform::TellOnDesktop("Orbika cannot start", text + ".");
    return status;
}

}  // namespace

// Only setting up the options can throw past the handlers, and only by a fault in this file.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    orbika::app::DesktopOptions options;

    CLI::App program("Build an orbital station, keep its crew alive and mine the asteroids around it.", "orbika");
    program.add_option("--data-dir", options.DataFolder, "Where saves and settings live")
        ->type_name("DIR")
        ->check(CLI::Validator(orbika::app::ObjectionToDataFolder, ""));
    program.add_flag("--cheats", options.Launch.Cheats, "Wire up the cheat console");
    program.add_option("--sample", options.Launch.Sample, orbika::app::DescribeSampleOption())->type_name("NAME");
    program.add_flag("--verbose", options.Verbose, "Print the whole log");

    try {
        program.parse(argc, argv);
        orbika::app::PlayOnDesktop(options);
        return 0;
    } catch (const CLI::Success& help) {
        return program.exit(help);
    } catch (const CLI::ParseError& error) {
        return Fail(error, kBadUsage);
    } catch (const std::invalid_argument& error) {
        return Fail(error, kBadUsage);
    } catch (const std::exception& error) {
        return Refuse(error);
    }
}
