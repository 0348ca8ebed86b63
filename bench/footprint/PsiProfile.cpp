/*
 * Resolves the per-user config, data and cache folders from the environment and fills them so that
 * Psi starts with one ready account. Construction registers the user and keeps its password and
 * JID; prepare() then writes both into the account file, next to the rig's current client port and
 * certificate authority.
 */
#include "PsiProfile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace footprint {

namespace {

    // A variable that is set but empty counts as unset. With HOME=/h and no XDG_CACHE_HOME, the
    // cache folder is /h/.cache; without HOME it is /tmp/.cache.
    std::string folder(const char* variable, const char* fallback)
    {
        const char* value = std::getenv(variable);
        const char* home = std::getenv("HOME");
        return value && *value ? value : std::string(home ? home : "/tmp") + fallback;
    }

    // The account file keeps the password XOR-ed with the account's JID, as four hex digits per
    // character.
    std::string scrambled(const std::string& password, const std::string& key)
    {
        std::string out;
        char hex[8];
        // The key repeats when the password is longer, so it must not be empty. Password "ab" with
        // key "x" gives 61^78=19 and 62^78=1a in hex, hence "0019001a".
        for (std::size_t i = 0; i < password.size(); ++i) {
            std::snprintf(hex, sizeof hex, "%04x",
                          static_cast<unsigned>(static_cast<unsigned char>(password[i]) ^
                                                static_cast<unsigned char>(key[i % key.size()])));
            out += hex;
        }
        return out;
    }

} // namespace

PsiProfile::PsiProfile(testsupport::RigFixture& rig) : m_rig(rig)
{
    m_password = m_rig.server().addUser("psiuser");
    m_jid = m_rig.server().jid("psiuser");
}

std::string PsiProfile::logFile() const
{
    return folder("XDG_CACHE_HOME", "/.cache") + "/psi-run.log";
}

void PsiProfile::prepare(bool login)
{
    const std::string config = folder("XDG_CONFIG_HOME", "/.config") + "/psi";
    std::filesystem::create_directories(config + "/profiles/default");
    // Psi trusts the certificates of its data folder's "certs": the rig's authority goes there.
    const std::string certs = folder("XDG_DATA_HOME", "/.local/share") + "/psi/certs";
    // Neither the copy nor the output stream creates missing folders, so each folder must exist
    // first.
    std::filesystem::create_directories(certs);
    // Overwriting lets prepare() run again on the same home; by default copy_file fails when the
    // target exists.
    std::filesystem::copy_file(m_rig.server().certificates().caFile, certs + "/rig-ca.crt",
                               std::filesystem::copy_options::overwrite_existing);
    // This also creates the parent folder, where logFile() points.
    std::filesystem::create_directories(folder("XDG_CACHE_HOME", "/.cache") + "/psi");
    // Truncating replaces the earlier account, so a later call can change the login choice.
    std::ofstream out(config + "/profiles/default/accounts.xml", std::ios::trunc);
    out << "<!DOCTYPE accounts>\n<accounts version=\"1.5\" xmlns=\"http://psi-im.org/options\">\n <accounts>\n"
        << "  <a0>\n"
        << "   <id type=\"QString\">a0</id>\n"
        << "   <enabled type=\"bool\">true</enabled>\n"
        << "   <auto type=\"bool\">" << (login ? "true" : "false") << "</auto>\n"
        << "   <name type=\"QString\">rig</name>\n"
        << "   <jid type=\"QString\">" << m_jid << "</jid>\n"
        << "   <password type=\"QString\">" << scrambled(m_password, m_jid) << "</password>\n"
        << "   <use-host type=\"bool\">true</use-host>\n"
        << "   <host type=\"QString\">127.0.0.1</host>\n"
        << "   <port type=\"int\">" << m_rig.server().clientPort() << "</port>\n"
        << "   <ssl type=\"QString\">auto</ssl>\n"
        << "   <legacy-ssl-probe type=\"bool\">false</legacy-ssl-probe>\n"
        << "   <proxy-id type=\"QString\"></proxy-id>\n"
        << "   <resource type=\"QString\">psi</resource>\n"
        << "  </a0>\n"
        << " </accounts>\n"
        << " <order type=\"QStringList\">\n  <item>a0</item>\n </order>\n"
        << "</accounts>\n";
}

} // namespace footprint
