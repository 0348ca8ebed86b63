#pragma once
// The library's vcard-temp card with seven more texts of a visitor profile, read from
// incoming cards only: the first direct child of "vCard" named "SEX", "LANGUAGE",
// "CITY", "PROVINCE", "COUNTRY", "OTHER" or "AVATARURL" (names compare case-sensitively),
// all its text joined. The seven are never written: tag() is the library's.
//
// To have received cards parsed into this class, call installPrototype() after the
// library's VCardManager exists for the client (the manager registers the library's own
// prototype, which this one replaces; the manager's handling stays valid).

#include <gloox/vcard.h>

#include <string>

namespace gloox {
class ClientBase;
}

namespace velmora {

class VCard : public gloox::VCard {
public:
    VCard() = default;
    explicit VCard(const gloox::Tag* vcard);

    static void installPrototype(gloox::ClientBase& client);

    const std::string& sex() const { return m_sex; }
    const std::string& language() const { return m_language; }
    const std::string& city() const { return m_city; }
    const std::string& province() const { return m_province; }
    const std::string& country() const { return m_country; }
    const std::string& other() const { return m_other; }
    const std::string& avatarurl() const { return m_avatarurl; }

    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override { return new VCard(tag); }
    gloox::StanzaExtension* clone() const override { return new VCard(*this); }

private:
    std::string m_sex;
    std::string m_language;
    std::string m_city;
    std::string m_province;
    std::string m_country;
    std::string m_other;
    std::string m_avatarurl;
};

} // namespace velmora
