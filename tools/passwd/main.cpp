// xbar-passwd: sets an account's password in app_data.ini, or tells whether an
// account exists. No account is built into the console; the run script creates
// the administrator with this tool on a first run. A new ordinary account
// starts with every channel withheld, as one added on the user page does, and
// a tenth account is refused.
//
//   xbar-passwd [--ini PATH | --workdir DIR] USER   set USER's password (prompted
//                          twice on a terminal, else one line of standard input)
//   xbar-passwd --has USER [--ini PATH | --workdir DIR]
//                          exit 0 when USER has a non-empty entry
//
// Without --ini the file is app_data.ini of the console's working folder, found
// as the console finds it: the current folder beside a build, the user's
// ~/.config/xbar-desk when installed, or --workdir DIR.
//
// Exit codes: 0 ok, 1 refused or absent, 2 usage or write failure.
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "accountname.h"
#include "cinibatch.h"
#include "cinifile.h"
#include "ininame.h"
#include "passwordstore.h"
#include "permitvalue.h"
#include "settingsfiles.h"
#include "workfolder.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;
// The login and user form fields hold this many characters.
constexpr qsizetype kMaxFieldChars = accountname::kMaxChars;

// One line, as every message of the tool.
constexpr char kUsage[] = "usage: xbar-passwd [--ini PATH | --workdir DIR] USER"
                          " | xbar-passwd --has USER [--ini PATH | --workdir DIR] | xbar-passwd --help";
constexpr char kHelp[] =
    "Sets the password of a console account in app_data.ini, or tells whether it exists.\n"
    "\n"
    "  USER           the account (at most 8 characters); its password is asked twice\n"
    "                 without echo on a terminal, else read as one line of standard input\n"
    "  --has USER     exit 0 when USER has a password, 1 when not\n"
    "  --ini PATH     the accounts file to use\n"
    "  --workdir DIR  the console's working folder to use (as xbar_desk --workdir)\n"
    "  --help         show this help\n"
    "\n"
    "Without --ini or --workdir: app_data.ini in the current folder when run from a\n"
    "build, in $XDG_CONFIG_HOME/xbar-desk (default ~/.config/xbar-desk) when installed.\n"
    "Exit codes: 0 ok, 1 refused or absent, 2 usage or write failure.\n";

int Fail(int code, const std::string& message) {
    std::cerr << "xbar-passwd: " << message << '\n';
    return code;
}

// Echo is restored even when the prompt is interrupted.
termios g_savedTerminal;
volatile sig_atomic_t g_bEchoOff = 0;

void RestoreEchoAndQuit(int signal) {
    if (g_bEchoOff)
        tcsetattr(STDIN_FILENO, TCSANOW, &g_savedTerminal);
    ::_exit(128 + signal);
}

std::optional<std::string> ReadLine() {
    std::string line;
    if (!std::getline(std::cin, line) && line.empty())
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::optional<std::string> PromptHidden(const std::string& prompt) {
    // Echo goes off before the prompt shows, so nothing typed after it is echoed.
    termios quiet = g_savedTerminal;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    g_bEchoOff = 1;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::cerr << prompt << std::flush;
    std::optional<std::string> line = ReadLine();
    tcsetattr(STDIN_FILENO, TCSANOW, &g_savedTerminal);
    g_bEchoOff = 0;
    std::cerr << '\n';
    return line;
}

std::optional<QString> DecodeUtf8(const std::string& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

struct Options {
    QString strIniPath;
    QString strWorkdir;
    QString strUser;
    bool bHas = false;
    bool bHelp = false;
};

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    bool haveUser = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--has") {
            options.bHas = true;
        } else if (arg == "--help" || arg == "-h") {
            options.bHelp = true;
            return options;
        } else if (arg == "--ini" || arg == "--workdir") {
            if (++i >= argc || !*argv[i])
                return std::nullopt;
            (arg == "--ini" ? options.strIniPath : options.strWorkdir) = QString::fromLocal8Bit(argv[i]);
        } else if (arg.starts_with("-") || haveUser) {
            return std::nullopt;
        } else {
            options.strUser = QString::fromLocal8Bit(argv[i]);
            haveUser = true;
        }
    }
    if (!haveUser || (!options.strIniPath.isEmpty() && !options.strWorkdir.isEmpty()))
        return std::nullopt;
    return options;
}

// The folder of the running program, as the console's working-folder rule needs it.
QString ProgramFolder() {
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

// Names the accounts file when --ini did not; a folder that must be made for
// it (installed, or --workdir) is made only when a password is to be stored.
// False: the folder cannot be used, said on stderr.
bool ChooseIniPath(Options& options) {
    if (!options.strIniPath.isEmpty())
        return true;
    const workfolder::Choice place = workfolder::Choose(workfolder::Probe(ProgramFolder(), options.strWorkdir));
    if (!place.installed && options.strWorkdir.isEmpty()) {
        options.strIniPath = settingsfiles::kAppData;
        return true;
    }
    if (!options.bHas) {
        if (const QString fault = workfolder::Prepare(place.folder); !fault.isEmpty()) {
            Fail(kExitUsage, fault.toStdString());
            return false;
        }
    } else if (place.folder.isEmpty()) {
        return true;  // no folder, so no account
    }
    options.strIniPath = QDir(place.folder).filePath(QFileInfo(QString(settingsfiles::kAppData)).fileName());
    return true;
}

int HasUser(const Options& options) {
    if (options.strIniPath.isEmpty())
        return kExitRefused;
    const CIniFile ini(options.strIniPath);
    return ini.ReadString(settingsfiles::kUserSection, options.strUser).isEmpty() ? kExitRefused : kExitOk;
}

// The distinct names of "AllUser" (one account in any letter case).
QStringList AccountNames(const QString& iniPath) {
    QStringList names;
    for (const QString& entry : CIniFile(iniPath).ReadSectionEntries(settingsfiles::kUserSection)) {
        const qsizetype eq = entry.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString name = entry.left(eq);
        if (std::none_of(names.cbegin(), names.cend(), [&](const QString& n) { return ininame::Same(n, name); }))
            names << name;
    }
    return names;
}

// The permission files live beside the accounts file.
QString Beside(const QString& iniPath, QLatin1String file) {
    return QFileInfo(iniPath).dir().filePath(QFileInfo(QString(file)).fileName());
}

int SetUserPassword(const Options& options) {
    const QString& user = options.strUser;
    // Checked before anything is read or written: a name the file cannot hold
    // as itself would land on another account's entry.
    const accountname::Fault fault = accountname::Check(user);
    if (fault != accountname::Fault::None)
        return Fail(kExitRefused, accountname::Explain(fault));
    if (user.contains(u' '))
        return Fail(kExitRefused, "user names cannot contain blanks (the login refuses them)");

    // Checked before the prompt; a refusal leaves every file as it was.
    const CIniBatch accounts(options.strIniPath);
    if (!accounts.IsLoaded())
        return kExitUsage;  // the settings layer's warning has said why, in one line
    const bool isNew = !accounts.HasKey(settingsfiles::kUserSection, user);
    if (isNew) {
        const qsizetype count = AccountNames(options.strIniPath).size();
        if (count >= accountname::kMaxAccounts)
            return Fail(kExitRefused, options.strIniPath.toStdString() + " already holds " + std::to_string(count) +
                                          " accounts, the most the console allows is " +
                                          std::to_string(accountname::kMaxAccounts) +
                                          "; delete one on the user page first");
    }

    std::optional<std::string> typed;
    if (::isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &g_savedTerminal) == 0) {
        std::signal(SIGINT, RestoreEchoAndQuit);
        std::signal(SIGTERM, RestoreEchoAndQuit);
        std::signal(SIGHUP, RestoreEchoAndQuit);
        typed = PromptHidden("Password for " + user.toStdString() + ": ");
        if (!typed)
            return Fail(kExitRefused, "no password given");
        const std::optional<std::string> again = PromptHidden("Again: ");
        if (!again || *again != *typed)
            return Fail(kExitRefused, "the passwords do not match");
    } else {
        typed = ReadLine();
        if (!typed)
            return Fail(kExitRefused, "no password given");
    }

    const std::optional<QString> password = DecodeUtf8(*typed);
    if (!password)
        return Fail(kExitRefused, "the password is not valid UTF-8 text");
    if (password->isEmpty() || password->size() > kMaxFieldChars)
        return Fail(kExitRefused, "passwords are 1 to 8 characters (the login field holds 8)");
    // The permissions go first: an ordinary account without them could use
    // every channel. The administrator needs none.
    if (isNew && !accountname::IsAdministrator(user)) {
        for (QLatin1String file : {permit::kInFile, permit::kOutFile}) {
            const QString path = Beside(options.strIniPath, file);
            if (!CIniFile(path).WriteString(permit::kSection, user, permit::NewAccountValue()))
                return Fail(kExitUsage, "cannot write " + path.toStdString());
        }
    }
    if (!PasswordStore::SetPassword(options.strIniPath, user, *password))
        return Fail(kExitUsage, "cannot write " + options.strIniPath.toStdString());
    return kExitOk;
}

} // namespace

// Warnings of the settings layer (a file that cannot be read) read as the
// tool's own single line.
void PrintWarning(QtMsgType, const QMessageLogContext&, const QString& message) {
    std::cerr << "xbar-passwd: " << message.toStdString() << '\n';
}

int main(int argc, char** argv) {
    qInstallMessageHandler(PrintWarning);
    std::optional<Options> options = ParseArguments(argc, argv);
    if (!options)
        return Fail(kExitUsage, kUsage);
    if (options->bHelp) {
        std::cout << kUsage << "\n\n" << kHelp;
        return kExitOk;
    }
    if (!ChooseIniPath(*options))
        return kExitUsage;
    return options->bHas ? HasUser(*options) : SetUserPassword(*options);
}
