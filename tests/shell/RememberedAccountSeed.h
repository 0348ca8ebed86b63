#pragma once
// Remembering an account (and its password, in the desktop keyring) before a test program
// builds its application object: a child process of the program does it, with an event
// loop of its own, since the keyring answers later.
//
//   int main(int argc, char** argv)
//   {
//       if (const std::optional<int> seeded = seedIfAsked(argc, argv))
//           return *seeded;
//       ... seedRememberedAccount(argv[0], "agent1", password) ...
//   }

#include "storage/AccountsCache.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

// When the program was started as the seeding child: remembers the account and returns the
// exit code (0 when account and password were kept).
inline std::optional<int> seedIfAsked(int argc, char** argv)
{
    if (argc != 3 || std::strcmp(argv[1], "--seed-account") != 0)
        return std::nullopt;
    QCoreApplication seeder(argc, argv);
    AccountsCache accounts;
    accounts.load();
    int exitCode = 1;
    accounts.addAccount(QString::fromLocal8Bit(argv[2]), qEnvironmentVariable("VELMORA_SEED_PASSWORD"),
                        [&](AccountsCache::Result result) {
                            exitCode = result == AccountsCache::Result::Saved ? 0 : 1;
                            seeder.quit();
                        });
    seeder.exec();
    return exitCode;
}

// Runs this very program (`program` is argv[0]; the working folder may have changed) as the
// seeding child; the password goes through the environment, not the command line.
inline bool seedRememberedAccount(const char* program, const QString& account, const QString& password)
{
    qputenv("VELMORA_SEED_PASSWORD", password.toUtf8());
    const std::string self = QFileInfo(QString::fromLocal8Bit(program)).isAbsolute()
        ? std::string(program)
        : QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toStdString();
    const int seeded = std::system(("'" + self + "' --seed-account '" + account.toStdString() + "'").c_str());
    qunsetenv("VELMORA_SEED_PASSWORD");
    return seeded == 0;
}
