#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace backoffice {

struct Upload {
    std::string field; // the form part's name ("uploadedfile")
    std::string fileName; // as the client sent it
    std::string contentType;
    std::string content;
    std::string url; // where the stand-in serves it back
};

// One request as the stand-in received it, in arrival order.
struct HttpRequest {
    long sequence = 0;
    std::string method, path, query, body;
    std::multimap<std::string, std::string> params; // query and form parameters
    std::multimap<std::string, std::string> headers; // names in lower case
    std::vector<Upload> uploads;
    std::string param(const std::string& name) const;
};

// The platform's web back office for tests and the demo: pages, multipart uploads
// (answered with the address of the stored file, which it then serves), the version
// query and downloads, on 127.0.0.1. Every request is recorded.
class BackOfficeStandIn {
public:
    BackOfficeStandIn();
    ~BackOfficeStandIn();
    BackOfficeStandIn(const BackOfficeStandIn&) = delete;
    BackOfficeStandIn& operator=(const BackOfficeStandIn&) = delete;

    // Listens on 127.0.0.1 (port 0: a free one); false when it cannot.
    bool start(int port = 0);
    void stop();
    int port() const { return m_port; }
    std::string baseUrl() const; // "http://127.0.0.1:<port>"

    // GET path answers body (status 200). Paths are exact, without the query.
    void setPage(const std::string& path, const std::string& body,
                 const std::string& contentType = "text/html; charset=utf-8");
    // GET path answers the given status and body.
    void setStatus(const std::string& path, int status, const std::string& body = {});
    // The newest build-version string, answered at "/version".
    void setVersion(const std::string& version);
    // POST path with a multipart body stores the files; answers the address of the
    // first by default, or what answer() returns.
    void setUploadEndpoint(const std::string& path, std::function<std::string(const Upload&)> answer = nullptr);

    std::vector<HttpRequest> requests() const;
    std::optional<HttpRequest> waitFor(const std::function<bool(const HttpRequest&)>& match,
                                       int timeoutMs = 5000) const;

private:
    struct Route {
        int status = 200;
        std::string contentType, body;
    };
    void record(HttpRequest request);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, Route> m_routes;
    std::map<std::string, std::function<std::string(const Upload&)>> m_uploadEndpoints;
    std::vector<HttpRequest> m_requests;
    long m_sequence = 0;
    long m_stored = 0;
};

} // namespace backoffice
