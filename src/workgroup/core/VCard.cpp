/*
 * Fills seven extra profile texts from a received vCard tag and registers an empty card as the
 * prototype from which the library makes later ones through newInstance().
 */
#include "workgroup/core/VCard.h"

#include <gloox/clientbase.h>
#include <gloox/tag.h>

namespace velmora {
namespace {

    std::string childText(const gloox::Tag* vcard, const char* name)
    {
        const gloox::Tag* child = vcard->findChild(name);
        return child ? child->cdata() : std::string();
    }

} // namespace

VCard::VCard(const gloox::Tag* vcard) : gloox::VCard(vcard)
{
    // A null tag, another element name or another namespace leaves the seven texts empty.
    if (!vcard || vcard->name() != "vCard" || vcard->xmlns() != gloox::XMLNS_VCARD_TEMP)
        return;
    m_sex = childText(vcard, "SEX");
    m_language = childText(vcard, "LANGUAGE");
    m_city = childText(vcard, "CITY");
    m_province = childText(vcard, "PROVINCE");
    m_country = childText(vcard, "COUNTRY");
    m_other = childText(vcard, "OTHER");
    m_avatarurl = childText(vcard, "AVATARURL");
}

void VCard::installPrototype(gloox::ClientBase& client)
{
    // The client takes ownership of the prototype, so it isn't deleted here.
    client.registerStanzaExtension(new VCard());
}

} // namespace velmora
