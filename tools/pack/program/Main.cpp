#include "app/Types.h"
#include "engine/base/Global.h"
#include "engine/storage/Settings.h"
#include "pack/Packer.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

int main(int argc, char** argv)
{
    using namespace dischost;
    constexpr int kRefused = 1, kBadCommandLine = 2;

    PackOptions options;
    std::string settings;
    CLI::App command("Packs a game's content into a package and a content server.", "dischost-pack");
    command
        .add_option("SOURCE", options.source, "Holds scripts/, and may hold config/, assets/, scenes/ and stages/<n>/")
        ->required()
        ->check(CLI::ExistingDirectory);
    command.add_option("OUT", options.out, "Gets package/ and server/; a later patch version adds a hop")->required();
    command.add_option("--version", options.version, "The version of this content")->type_name("X.Y.Z")->required();
    command.add_option("--root", options.roots, "A content root; may be repeated (default: OUT/server)")
        ->type_name("URL")
        ->allow_extra_args(false);
    command.add_option("--product-name", options.productName, "What players call the application, for a new package")
        ->type_name("NAME");
    command.add_option("--settings", settings, "The deployment's settings, for their XOR key")->type_name("FILE");
    try {
        command.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return command.exit(e) == 0 ? 0 : kBadCommandLine;
    }

    const GlobalScope globals;
    int failure = kBadCommandLine;
    try {
        if (!settings.empty())
            Global<Settings>() = Settings::Read(settings);
        failure = kRefused;
        RegisterTypes();
        const PackResult result = Pack(options);
        fmt::print("{} {}: {} bundles in {}\n", result.isHop ? "hop" : "package", options.version, result.bundleCount,
                   options.out);
        return 0;
    } catch (const std::exception& e) {
        fmt::print(stderr, "dischost-pack: {}\n", e.what());
        return failure;
    }
}
