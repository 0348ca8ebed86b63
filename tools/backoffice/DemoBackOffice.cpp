#include "DemoBackOffice.h"

#include "BackOfficeStandIn.h"
#include "DemoAdminPages.h"

namespace backoffice {
namespace {

    // Both texts go into the markup unescaped, so they have to be free of HTML special characters;
    // the title serves as window title and heading.
    std::string page(const std::string& title, const std::string& text)
    {
        return "<!DOCTYPE html><html><head><meta charset='utf-8'><title>" + title +
            "</title></head>"
            "<body style='font-family:sans-serif;margin:24px'><h2>" +
            title + "</h2><p>" + text + "</p></body></html>";
    }

} // namespace

std::vector<std::pair<std::string, std::string>> installDemoBackOffice(BackOfficeStandIn& office)
{
    const std::string base = office.baseUrl();
    office.setPage("/news", page("Velmora news", "Welcome to the Velmora demo. Visitors join every few seconds."));
    office.setPage("/tutorial", page("Velmora help", "The demo back office has no tutorial pages."));
    office.setPage("/feedback", page("Feedback", "The demo back office takes no feedback."));
    office.setPage("/download", page("Downloads", "The demo has nothing to download."));
    // These two answer with a bare body and their own media type, so they bypass page(), which
    // would wrap them in HTML.
    office.setPage("/firstlogin", "no", "text/plain; charset=utf-8");
    office.setPage("/weixin/info", "{}", "application/json");
    installDemoAdminPages(office, "/admin/");
    for (const char* path : {"/upload/image", "/upload/voice", "/upload/avatar", "/upload/file", "/upload/knowledge"})
        office.setUploadEndpoint(path);
    // The WeChat picture endpoints answer the media id and the address, joined by "___".
    for (const char* path : {"/upload/weixin", "/upload/weixinopen"})
        office.setUploadEndpoint(path, [](const Upload& u) { return "demo-media-id___" + u.url; });
    // Keys may share an address: three lead to "/download" and two to "/tutorial".
    return {
        {"uploadimageurl", base + "/upload/image"},
        {"uploadvoiceurl", base + "/upload/voice"},
        {"uploadavatarurl", base + "/upload/avatar"},
        {"uploadfileurl", base + "/upload/file"},
        {"uploadknowledgefileurl", base + "/upload/knowledge"},
        {"downloadknowledgeurl", base + "/files/"},
        {"getweixinpictstarturl", base + "/files/"},
        {"weixinuploadpicurl", base + "/upload/weixin"},
        {"weixinopenuploadpicurl", base + "/upload/weixinopen"},
        {"emotionfaceimageurl", base + "/faces/"},
        {"pcnewswindowurl", base + "/news"},
        {"pcquerynewversionapiurl", base + "/version"},
        {"downloadvoicedecodeurl", base + "/download"},
        {"downloadquicktimeplayerurl", base + "/download"},
        {"downloadnewversionpcurl", base + "/download"},
        {"pctutarialurl", base + "/tutorial"},
        {"pcstartchaturl", base + "/feedback"},
        {"adminpcbaseeurl", base + "/admin/"},
        {"adminpcbasedataurl", base + "/admin/data/"},
        {"checkforfirstloginurl", base + "/firstlogin"},
        {"weixininfourl", base + "/weixin/info"},
        {"mediastorageurl", base + "/files/"},
        {"trainingsiteurl", base + "/tutorial"},
    };
}

} // namespace backoffice
