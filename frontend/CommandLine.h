// How the game and its tools read a command line with CLI11: values are
// checked before the help is looked at, so asking for help or the version
// still gets it next to a bad value.
#pragma once
#include <CLI/CLI.hpp>

#include <string>

enum class CommandLineAsk { Run, Help, Version };

// `parse` hands the arguments to `app`. False, with `error` said, when the
// command line is wrong and neither help nor the version was asked for.
template <typename Parse>
bool readCommandLine(CLI::App& app, Parse&& parse, CommandLineAsk& ask, std::string& error) {
    ask = CommandLineAsk::Run;
    try {
        parse();
    } catch (const CLI::CallForHelp&) {
        ask = CommandLineAsk::Help;
    } catch (const CLI::CallForVersion&) {
        ask = CommandLineAsk::Version;
    } catch (const CLI::ParseError& e) {
        if (app.get_help_ptr()->count() > 0) {
            ask = CommandLineAsk::Help;
        } else if (app.get_version_ptr()->count() > 0) {
            ask = CommandLineAsk::Version;
        } else {
            error = e.what();
            return false;
        }
    }
    return true;
}
