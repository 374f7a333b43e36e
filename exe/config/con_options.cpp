// Command-line options of config, the usage text and the banner.
#include <cstdio>
#include <cstring>

#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "diag/product_text.h"
#include "exe/config/con_front.h"
#include "exe/config/con_state.h"

namespace {

// PrintUsage prints each line followed by "\r\n".
constexpr const char* kUsageLines[] = {
    " Usage: CONFIG [-?] [-cFile] [-pPath] [-cc] [-cu] [-iFilename] [-oFilename]",
    " Options:",
    " -?                     Program version and usage are displayed.",
    "                        Es.: CONFIG -?",
    " -cFile                 Configuration file name.",
    "                        If missing the name is assumed to be DAVODIR.CFG",
    "                        If '-pPath' is specified too, the specified directory",
    "                        path is used.",
    "                        Es.: CONFIG -cMyFile.cfg",
    " -pPath                 Configuration file directory path.",
    "                        Es.: CONFIG -pA:",
    " -cc                    If DAVODIR.CFG doesn't exist, it is created first.",
    "                        Otherwise the existing file is used.",
    "                        If '-cFile' is specified too, the specified file",
    "                        name is used.",
    "                        If '-pPath' is specified too, the specified directory",
    "                        path is used.",
    " -cu                    If DAVODIR.CFG exists, it is deleted and a new",
    "                        DAVODIR.CFG file is created.",
    "                        If '-cFile' is specified too, the specified file",
    "                        name is used.",
    "                        If '-pPath' is specified too, the specified directory",
    "                        path is used.",
    " -iFilename             Inputs commands from the specified file.",
    "                        Es.: CONFIG -iINPUT.TXT",
    " -oFilename             Saves output results to the specified file.",
    "                        Es.: CONFIG -oOUTPUT.TXT",
    " -dcs                   Disables modification of console settings.",
};

constexpr uint32_t kBannerSize = 256;

// Flushed at once, so each piece appears immediately on stdout.
void Print(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

void ReportOption(const char* what, const char* argument)
{
    std::printf("\r\nCONFIG: %s OPTION '%s'\r\nUse 'CONFIG -?' for help.\r\n", what, argument);
    std::fflush(stdout);
}

// "-p /dir": the value was given as a word of its own.
void ReportValueApart(const char* option, const char* value)
{
    // The option is printed twice so the message shows the joined form: option "-p" with value
    // "/dir" yields '-p/dir'.
    std::printf("\r\nCONFIG: THE VALUE OF OPTION '%s' MUST FOLLOW THE OPTION LETTER DIRECTLY, WITH NO BLANK: "
                "'%s%s'\r\nUse 'CONFIG -?' for help.\r\n",
                option, option, value);
    std::fflush(stdout);
}

bool StartsWith(const char* argument, const char* prefix)
{
    // Matches the two-character prefix without regard to case and needs both characters present,
    // so "-P/tmp" matches "-p", "-p" alone matches with an empty value, and "-" does not.
    return TxtToUpper(argument[0]) == TxtToUpper(prefix[0]) && argument[0] != '\0' &&
           TxtToUpper(argument[1]) == TxtToUpper(prefix[1]) && argument[1] != '\0';
}

void CopyValue(char* out, const char* value, uint32_t maxChars)
{
    // out must hold maxChars + 1 bytes; longer values are cut to maxChars characters.
    size_t n = strnlen(value, maxChars);
    std::memcpy(out, value, n);
    out[n] = '\0';
}

void PrintUsage()
{
    char banner[kBannerSize];
    // The banner is cut to kBannerSize bytes.
    ConBuildBanner(banner, sizeof(banner));
    Print(banner);
    Print("\r\n");
    for (const char* line : kUsageLines) {
        Print(line);
        Print("\r\n");
    }
    Print("\r\n");
}

}  // namespace

uint32_t ConBuildBanner(char* out, uint32_t capacity)
{
    if (!out || capacity == 0)
        return 0;
    // The returned length is measured with strnlen bounded by capacity, so it never exceeds the
    // buffer.
    cTextStream s;
    s.Bind(out, capacity);
    char product[128];
    ProductVersionText(product, sizeof(product));
    s.AppendText("\r\n")
        .AppendText(" - CONFIG (Off-line configurator for Morvek ZVK) - ")
        .AppendText(kEditorVersionText)
        .AppendText("\r\n")
        .AppendText(" - ")
        .AppendText(product)
        .AppendText("\r\n\r\n");
    // This reads ConOptions, so the hotkey line reflects -dcs only after ConParseOptions has run.
    if (ConOptions.consoleSettings)
        s.AppendText("ALT-F8 non-paged output (default) | ALT-F9 paged output | ALT-F10 reset window size\r\n");
    s.Finish();
    return static_cast<uint32_t>(strnlen(out, capacity));
}

// Returns -1 when every argument is accepted and start-up may go on; returns 0 after printing the
// usage or reporting an option.
int ConParseOptions(int argc, char** argv)
{
    // Options, names and file paths are reset first, so each parse starts from the defaults
    // whatever an earlier one set.
    ConOptions = cConOptions{false, false, false, false, true};
    ConCfgDir[0] = '\0';
    ConCfgFileName[0] = '\0';
    ConInputFile.SetPath("");
    ConInputFile.SetPathFlag(false);
    ConOutputFile.SetPath("");
    ConOutputFile.SetPathFlag(false);
    // The settings file's path comes from the program path, or from null when there are no
    // arguments.
    ConSettingsFile.SetPathFromProgram(argc > 0 ? argv[0] : nullptr);
    bool inputGiven = false;
    bool outputGiven = false;

    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // An option that takes a value, given without it just before.
        const char* bare = i > 1 && argv[i - 1][0] == '-' && argv[i - 1][1] != '\0' && argv[i - 1][2] == '\0' &&
                                   std::strchr("cCpPiIoO", argv[i - 1][1])
                               ? argv[i - 1]
                               : nullptr;
        // "-?" stops at once and shows the usage, but an error in an earlier argument is reported
        // first.
        if (TxtEqualNoCase(arg, "-?")) {
            PrintUsage();
            return 0;
        }
        if (TxtEqualNoCase(arg, "-dcs")) {
            if (ConOptions.consoleSettings) {
                ConOptions.consoleSettings = false;
                ConSettingsFile.SetPathFlag(false);
            }
        } else if (StartsWith(arg, "-p")) {
            // Only the first -p counts; later ones are silently ignored, as with -c, -i and -o.
            if (!ConOptions.pathGiven) {
                ConOptions.pathGiven = true;
                CopyValue(ConCfgDir, arg + 2, kConPathMax - 1);
            }
        } else if (TxtEqualNoCase(arg, "-cc")) {
            // -cc and -cu exclude each other in either order: "-cu -cc" is rejected at "-cc".
            if (ConOptions.createNew) {
                ReportOption("CONFLICTING", arg);
                return 0;
            }
            ConOptions.createIfMissing = true;
        } else if (TxtEqualNoCase(arg, "-cu")) {
            if (ConOptions.createIfMissing) {
                ReportOption("CONFLICTING", arg);
                return 0;
            }
            ConOptions.createNew = true;
        } else if (StartsWith(arg, "-c")) {
            if (!ConOptions.cfgFileGiven) {
                ConOptions.cfgFileGiven = true;
                CopyValue(ConCfgFileName, arg + 2, kConPathMax - 1);
            }
        } else if (StartsWith(arg, "-i")) {
            if (!inputGiven) {
                inputGiven = true;
                ConInputFile.SetPath(arg + 2);
                ConInputFile.SetPathFlag(true);
            }
        } else if (StartsWith(arg, "-o")) {
            if (!outputGiven) {
                outputGiven = true;
                ConOutputFile.SetPath(arg + 2);
                ConOutputFile.SetPathFlag(true);
            }
        } else if (bare) {
            ReportValueApart(bare, arg);
            return 0;
        } else {
            ReportOption("INVALID", arg);
            return 0;
        }
    }
    return -1;
}
