/*
 * Settles what the command line asks for in two steps: a plain scan of the arguments that may set
 * Qt's platform before there is an application, then a real parse once it exists.
 */
#include "app/main/program_options.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <string_view>

#include "version.h"

namespace voltaro {

void drawOffscreenForHelpOrVersion(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        // Only whole arguments match, so -hv does not count here.
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" || arg == "--version") {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
    }
}

std::optional<int> processProgramOptions(QApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Calculators for building electrostatic machines."));
    parser.addHelpOption();
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Displays version information."));
    parser.addOption(versionOption);
    // --help lists Qt's own options too (-platform, -style...), as --help-all does.
    const QStringList arguments = QCoreApplication::arguments();
    // parse only looks, where process would print the short help and exit at once; so --help is
    // turned into --help-all before the real arguments are processed.
    parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help")))
        parser.process({arguments.constFirst(), QStringLiteral("--help-all")});
    parser.process(app);
    if (parser.isSet(versionOption)) {
        std::printf("voltaro %s\n", version);
        return 0;
    }
    return std::nullopt;
}

}  // namespace voltaro
