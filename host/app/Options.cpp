/*
 * Turns the command line into an Options value without printing or exiting: whatever is wrong ends
 * up in error, for the caller to act on. Unknown options and stray arguments return at once, while
 * values are checked after the whole result is filled in.
 */
#include "host/app/Options.h"

#include "host/app/Window.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace host {
namespace {

constexpr int LARGEST_SIDE = 8192;

QSize parseSize(const QString& text) {
    const QRegularExpressionMatch sides = QRegularExpression("^([0-9]+)x([0-9]+)$").match(text);
    // Text that does not match, or a number too large for an int, gives 0 here and so fails the
    // lower bound, as long as SMALLEST_SIDE is above 0.
    const QSize size(sides.captured(1).toInt(), sides.captured(2).toInt());
    // The braces make minmax return copies; given two temporaries directly, it would return
    // references that dangle.
    const auto [shorter, longer] = std::minmax({size.width(), size.height()});
    return shorter >= Window::SMALLEST_SIDE && longer <= LARGEST_SIDE ? size : QSize();
}

} // namespace

Options Options::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    // The third argument names a value, so size and data-dir take one and the rest are plain
    // switches. The help text is in usage(), which has to be kept in step with this list.
    parser.addOptions({QCommandLineOption("help"), QCommandLineOption("version"), QCommandLineOption("demo"),
                       QCommandLineOption("verbose"), QCommandLineOption("size", "", "WxH"),
                       QCommandLineOption("data-dir", "", "DIR")});
    if (!parser.parse(arguments))
        return {.error = parser.errorText()};
    if (!parser.positionalArguments().empty())
        return {.error = QString("Unexpected argument '%1'.").arg(parser.positionalArguments().first())};

    Options options{.help = parser.isSet("help"),
                    .version = parser.isSet("version"),
                    .demo = parser.isSet("demo"),
                    .verbose = parser.isSet("verbose"),
                    .size = parseSize(parser.value("size")),
                    .dataDir = parser.value("data-dir")};
    // An invalid size may also mean that none was given, so isSet tells the two apart.
    if (parser.isSet("size") && !options.size.isValid())
        options.error = QString("--size takes WxH, each from %1 to %2.").arg(Window::SMALLEST_SIDE).arg(LARGEST_SIDE);
    // Folders takes an empty dataDir to mean the standard folders, so an empty value is refused
    // here. If the size is wrong too, this message replaces that one.
    if (parser.isSet("data-dir") && options.dataDir.isEmpty())
        options.error = "--data-dir takes a folder.";
    return options;
}

const char* Options::usage() {
    return R"(Usage: ampello [options]
The companion app for the 5810 and 5812 Bluetooth AC power meters.

  --demo          Offer simulated meters in place of Bluetooth. F1 to F6 turn their dial.
  --size WxH      Open the window at this size. Wider than tall is landscape.
  --data-dir DIR  Keep data files in DIR/Ampello/, and everything else in DIR/state/.
  --verbose       Write the debug log, with the meter's traffic, to stderr.
  --help          Show this text.
  --version       Show the version.
)";
}

} // namespace host
