/*
 * Checks the typed getters against a settings file in the current folder. Before a test runs, the
 * process moves into a new, empty temporary folder, so a getter sees just what that test wrote.
 * Values get there one by one through the program's own writer, or all at once through QSettings.
 * Two tables pair getters with their keys and drive both the data rows and the loops over absent
 * keys.
 */
#include "storage/Settings.h"
#include "storage/ConfigFile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using Getter = QString (*)();
// Lets a function pointer travel through a test data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(Getter)

// The typed getters over "./user.ini".
class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so rows cannot
    // see one another's settings.
    void init();

    void domainFollowsIpSwitch_data();
    void domainFollowsIpSwitch();
    void setIpServerEnabledSwitches();
    void addressGetterReadsItsKey_data();
    void addressGetterReadsItsKey();
    void absentAddressIsEmpty();
    void valuesAreNotTrimmed();
    void isDebug_data();
    void isDebug();
    void storedLoginStatus();
    void xmppServer_data();
    void xmppServer();
    void xmppPort_data();
    void xmppPort();
    void caFile();
    void constants();

private:
    // A failing QVERIFY returns from this helper alone: the test is marked as failed, but its
    // remaining lines still run.
    static void set(const char* key, const QString& value)
    {
        QVERIFY(writeConfigValue(userIniPath(), QString::fromLatin1(key), value));
    }
    // A settings file as the platform provisions it: all values at once, one file written.
    static void provision(const QList<QPair<QString, QString>>& values)
    {
        QSettings file(userIniPath(), QSettings::IniFormat);
        // The codec has to be set before any value is read or written, or non-ASCII text would be
        // stored in another encoding than the one expected.
        file.setIniCodec(kConfigIniCodec);
        for (const auto& value : values)
            file.setValue(QStringLiteral("config/") + value.first, value.second);
        // Writes the file now, so that the status checked next covers the write; otherwise it
        // could happen as late as the destructor.
        file.sync();
        QCOMPARE(file.status(), QSettings::NoError);
    }
    // Owns the folder the process currently works in; destroying it removes the folder together
    // with its settings file.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void SettingsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A failure in init() makes Qt Test skip the test, so no getter runs against a settings file
    // from some other folder.
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

namespace {

// A getter with two possible keys, `key` itself and the same with "ip" in front. The name serves
// only to label the data rows.
struct DomainGetter {
    const char* name;
    Getter getter;
    const char* key;
};

const DomainGetter kDomainGetters[] = {
    {"glooxDomain", glooxDomain, "glooxdomain"},
    {"atGlooxDomain", atGlooxDomain, "atglooxdomain"},
    {"workgroupDomain", workgroupDomain, "workgroupdomain"},
    {"conferenceDomain", conferenceDomain, "conferencedomain"},
    {"atConferenceDomain", atConferenceDomain, "atconferencedomain"},
    {"tagDomain", tagDomain, "tagdomain"},
    {"weixinDomain", weixinDomain, "weixindomain"},
    {"weixinOpenDomain", weixinOpenDomain, "weixinopendomain"},
};

// A getter with a single key, which doubles as the name of its data row and therefore has to be
// unique in the table.
struct AddressGetter {
    Getter getter;
    const char* key;
};

// Keys do not follow from the getters' names (newsWindowUrl reads "pcnewswindowurl") and must keep
// their exact spelling, "pctutarialurl" included. A new address getter needs an entry here to be
// covered by the tests that walk this table.
const AddressGetter kAddressGetters[] = {
    {uploadImageUrl, "uploadimageurl"},
    {uploadVoiceUrl, "uploadvoiceurl"},
    {uploadAvatarUrl, "uploadavatarurl"},
    {uploadFileUrl, "uploadfileurl"},
    {uploadKnowledgeFileUrl, "uploadknowledgefileurl"},
    {downloadKnowledgeUrl, "downloadknowledgeurl"},
    {weixinPictureStartUrl, "getweixinpictstarturl"},
    {weixinUploadPicUrl, "weixinuploadpicurl"},
    {weixinOpenUploadPicUrl, "weixinopenuploadpicurl"},
    {emotionFaceImageUrl, "emotionfaceimageurl"},
    {newsWindowUrl, "pcnewswindowurl"},
    {newVersionQueryUrl, "pcquerynewversionapiurl"},
    {voiceDecoderDownloadUrl, "downloadvoicedecodeurl"},
    {quickTimePlayerDownloadUrl, "downloadquicktimeplayerurl"},
    {quickTimePlayPageUrl, "quicktimeplayamrurl"},
    {newVersionDownloadUrl, "downloadnewversionpcurl"},
    {tutorialUrl, "pctutarialurl"},
    {startChatUrl, "pcstartchaturl"},
    {adminBaseUrl, "adminpcbaseeurl"},
    {adminBaseDataUrl, "adminpcbasedataurl"},
    {firstLoginCheckUrl, "checkforfirstloginurl"},
    {weixinInfoUrl, "weixininfourl"},
    {mediaStorageUrl, "mediastorageurl"},
    {trainingSiteUrl, "trainingsiteurl"},
    {pictureHosts, "picturehosts"},
};

} // namespace

void SettingsTest::domainFollowsIpSwitch_data()
{
    QTest::addColumn<Getter>("getter");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("switchValue"); // "<absent>" for no key at all
    QTest::addColumn<bool>("readsIpKey");
    // The switch is on for values that begin with lower-case "true", so "trueish" counts as on,
    // while "True", "TRUE" and an empty value are off.
    const QList<QPair<const char*, bool>> switches = {
        {"true", true},  {"trueish", true}, {"false", false},    {"True", false},
        {"TRUE", false}, {"", false},       {"<absent>", false},
    };
    // Crosses every domain getter with every switch value: 8 getters times 7 values give 56 rows.
    for (const DomainGetter& domain : kDomainGetters) {
        for (const auto& state : switches) {
            // clang-format off
            QTest::addRow("%s ipserverenabled=%s", domain.name, state.first)
                << domain.getter << QString::fromLatin1(domain.key) << QString::fromLatin1(state.first)
                << state.second;
            // clang-format on
        }
    }
}

void SettingsTest::domainFollowsIpSwitch()
{
    QFETCH(Getter, getter);
    QFETCH(QString, key);
    QFETCH(QString, switchValue);
    QFETCH(bool, readsIpKey);
    // Both keys are present with different values, so the result shows which was read:
    // "ip.glooxdomain" with the switch on, "plain.glooxdomain" with it off.
    QList<QPair<QString, QString>> values = {{key, QStringLiteral("plain.") + key},
                                             {QStringLiteral("ip") + key, QStringLiteral("ip.") + key}};
    // Leaving the key out is a case of its own, distinct from the row that writes it with an empty
    // value.
    if (switchValue != QLatin1String("<absent>"))
        values.append({QStringLiteral("ipserverenabled"), switchValue});
    provision(values);
    QCOMPARE(getter(), (readsIpKey ? QStringLiteral("ip.") : QStringLiteral("plain.")) + key);
}

void SettingsTest::setIpServerEnabledSwitches()
{
    set("glooxdomain", QStringLiteral("example.test"));
    set("ipglooxdomain", QStringLiteral("192.0.2.7"));
    // The switch is flipped both ways within one process, so a getter that held on to an earlier
    // value would fail here.
    QVERIFY(setIpServerEnabled(true));
    QVERIFY(isIpServerEnabled());
    QCOMPARE(glooxDomain(), QStringLiteral("192.0.2.7"));
    QVERIFY(setIpServerEnabled(false));
    QVERIFY(!isIpServerEnabled());
    QCOMPARE(glooxDomain(), QStringLiteral("example.test"));
}

void SettingsTest::addressGetterReadsItsKey_data()
{
    QTest::addColumn<Getter>("getter");
    QTest::addColumn<QString>("key");
    for (const AddressGetter& address : kAddressGetters)
        // clang-format off
        QTest::newRow(address.key) << address.getter << QString::fromLatin1(address.key);
    // clang-format on
}

void SettingsTest::addressGetterReadsItsKey()
{
    QFETCH(Getter, getter);
    QFETCH(QString, key);
    // Every address is in the file; the getter must pick its own. Addresses have no "ip" form.
    QList<QPair<QString, QString>> values = {{QStringLiteral("ipserverenabled"), QStringLiteral("true")}};
    // Each value ends in its own key, so a getter that reads a neighbour's key returns a visibly
    // different address.
    for (const AddressGetter& address : kAddressGetters)
        values.append({QString::fromLatin1(address.key), QStringLiteral("http://example.test/") + address.key});
    provision(values);
    QCOMPARE(getter(), QStringLiteral("http://example.test/") + key);
}

void SettingsTest::absentAddressIsEmpty()
{
    // No settings file has been written at this point. QCOMPARE treats a null and an empty QString
    // as equal, so either would pass.
    for (const AddressGetter& address : kAddressGetters)
        QCOMPARE(address.getter(), QString());
    for (const DomainGetter& domain : kDomainGetters)
        QCOMPARE(domain.getter(), QString());
}

void SettingsTest::valuesAreNotTrimmed()
{
    set("adminpcbaseeurl", QStringLiteral(" http://admin.example.test/base "));
    // Both outer blanks must survive writing and reading. The port getter differs: it accepts
    // blanks around its number.
    QCOMPARE(adminBaseUrl(), QStringLiteral(" http://admin.example.test/base "));
}

void SettingsTest::isDebug_data()
{
    // A null string stands for no key at all; isDebug() then skips the write.
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("on");
    // clang-format off
    QTest::newRow("absent") << QString() << false;
    QTest::newRow("true") << QStringLiteral("true") << true;
    // The same prefix rule as for the IP switch: case matters, and letters after "true" do not.
    QTest::newRow("true with more letters") << QStringLiteral("truex") << true;
    QTest::newRow("TRUE") << QStringLiteral("TRUE") << false;
    QTest::newRow("True") << QStringLiteral("True") << false;
    QTest::newRow("false") << QStringLiteral("false") << false;
    QTest::newRow("leading blank") << QStringLiteral(" true") << false;
    // clang-format on
}

void SettingsTest::isDebug()
{
    QFETCH(QString, value);
    QFETCH(bool, on);
    if (!value.isNull())
        set("isdebug", value);
    QCOMPARE(::isDebug(), on);
}

void SettingsTest::storedLoginStatus()
{
    // Nothing is stored yet, so this is the default; the second comparison shows that a stored
    // value replaces it.
    QCOMPARE(::storedLoginStatus(), QStringLiteral("online"));
    set("loginStatus", QStringLiteral("leaveseat"));
    QCOMPARE(::storedLoginStatus(), QStringLiteral("leaveseat"));
}

void SettingsTest::xmppServer_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("absent: the XMPP domain") << QString() << QStringLiteral("example.test");
    // QStringLiteral("") is empty but not null, so the key is written with an empty value; the
    // getter must fall back to the domain just as it does without the key.
    QTest::newRow("empty: the XMPP domain") << QStringLiteral("") << QStringLiteral("example.test");
    QTest::newRow("own host") << QStringLiteral("xmpp1.example.test") << QStringLiteral("xmpp1.example.test");
    // clang-format on
}

void SettingsTest::xmppServer()
{
    QFETCH(QString, server);
    QFETCH(QString, expected);
    set("glooxdomain", QStringLiteral("example.test"));
    // Testing isNull() rather than isEmpty() keeps the absent and the empty row apart.
    if (!server.isNull())
        set("xmppserver", server);
    QCOMPARE(::xmppServer(), expected);
}

void SettingsTest::xmppPort_data()
{
    QTest::addColumn<QString>("value");
    // 5222 is expected whenever the stored text is not a usable port number.
    QTest::addColumn<int>("port");
    // clang-format off
    QTest::newRow("absent") << QString() << 5222;
    QTest::newRow("other port") << QStringLiteral("15222") << 15222;
    QTest::newRow("blanks around") << QStringLiteral(" 5223 ") << 5223;
    QTest::newRow("empty") << QStringLiteral("") << 5222;
    QTest::newRow("not a number") << QStringLiteral("xmpp") << 5222;
    QTest::newRow("zero") << QStringLiteral("0") << 5222;
    // Ports end at 65535, so 70000 has to give the default rather than a number cut down to 16
    // bits (4464).
    QTest::newRow("too large") << QStringLiteral("70000") << 5222;
    // clang-format on
}

void SettingsTest::xmppPort()
{
    QFETCH(QString, value);
    QFETCH(int, port);
    if (!value.isNull())
        set("xmppport", value);
    QCOMPARE(::xmppPort(), port);
}

void SettingsTest::caFile()
{
    // Without the key the path is empty; there is no built-in default.
    QCOMPARE(::caFile(), QString());
    set("cafile", QStringLiteral("/etc/velmora/ca.pem"));
    QCOMPARE(::caFile(), QStringLiteral("/etc/velmora/ca.pem"));
}

void SettingsTest::constants()
{
    QCOMPARE(xmppResource(), QStringLiteral("pc"));
    QCOMPARE(buildVersion(), QStringLiteral("BuildVersion:20161011"));
    // The home folder differs between machines, so only the beginning and the end of the path are
    // compared.
    QVERIFY(autoRunRegistryKey().endsWith(QLatin1String("/autostart/velmora.desktop")));
    QVERIFY(autoRunRegistryKey().startsWith(QDir::homePath()));
}

// Supplies a main() with a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(SettingsTest)
#include "SettingsTest.moc"
