// Settings reads on the message path, in a folder with a provisioned "user.ini":
//   BM_DomainGetter        one domain getter (`workgroupDomain`: the "ip" switch and the key), as
//                          the workgroup sender check reads it for every received stanza
//   BM_ChatSenderDomains   the four domains of the chat-message sender check, read together
//   BM_OptionRead          one option through `readConfigValue` (the message-sound rule)
//   BM_WriteThenRead       one write through the write helper followed by a read
// Run: build/bench/storage/velmora_settings_bench [--benchmark_filter=...]

#include "BenchmarkOutput.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/Settings.h"
#include "storage/SettingsSnapshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A settings file as provisioned for a platform: every domain and web address, and options.
void provision()
{
    QFile file(userIniPath());
    file.open(QIODevice::WriteOnly);
    QByteArray ini = "[config]\n";
    for (const char* key :
         {"glooxdomain", "workgroupdomain", "conferencedomain", "tagdomain", "weixindomain", "weixinopendomain"}) {
        ini += QByteArray(key) + "=" + key + ".example.test\n";
        ini += QByteArray("ip") + key + "=192.0.2.1\n";
    }
    for (int i = 0; i < 21; ++i)
        ini += "address" + QByteArray::number(i) + "=https://office.example.test/path/" + QByteArray::number(i) + "\n";
    ini += "doPlayMessageVoice=0\nloginStatus=online\nwelcomeMessage=hello\n";
    file.write(ini);
}

void BM_DomainGetter(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(workgroupDomain());
}
BENCHMARK(BM_DomainGetter)->Unit(benchmark::kMicrosecond);

void BM_ChatSenderDomains(benchmark::State& state)
{
    for (auto _ : state) {
        const SettingsSnapshot settings = SettingsSnapshot::current();
        benchmark::DoNotOptimize(settings.domain(DomainKey::Gloox));
        benchmark::DoNotOptimize(settings.domain(DomainKey::Workgroup));
        benchmark::DoNotOptimize(settings.domain(DomainKey::Weixin));
        benchmark::DoNotOptimize(settings.domain(DomainKey::WeixinOpen));
    }
}
BENCHMARK(BM_ChatSenderDomains)->Unit(benchmark::kMicrosecond);

void BM_OptionRead(benchmark::State& state)
{
    for (auto _ : state) {
        QString play = QStringLiteral("1");
        readConfigValue(userIniPath(), QLatin1String(ConfigKey::DoPlayMessageVoice), play);
        benchmark::DoNotOptimize(play);
    }
}
BENCHMARK(BM_OptionRead)->Unit(benchmark::kMicrosecond);

void BM_WriteThenRead(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        writeConfigValue(userIniPath(), QStringLiteral("autoAnswer"), QString::number(n++ % 6 + 1));
        benchmark::DoNotOptimize(readConfigOption(QLatin1String(ConfigKey::AutoAnswer)));
    }
}
BENCHMARK(BM_WriteThenRead)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    keepBenchmarkOutputInPlace(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 1;
    provision();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
