#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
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
    std::string fileName; // as the client sent it, between the quotes of the part header
    std::string contentType;
    std::string content;
    std::string url; // where the stand-in serves it back
};

// One request as the stand-in received it, in arrival order.
struct HttpRequest {
    long sequence = 0;
    int port = 0; // the stand-in's port that received it: port() or foreignPort()
    std::string method, path, query;
    // The body exactly as it arrived (multipart bodies included), when it is not longer than
    // the recorded-body limit; bodySize and bodyHash are always set.
    std::string body;
    bool bodyKept = true;
    std::uint64_t bodySize = 0;
    std::uint64_t bodyHash = 0; // `contentHash` of the body
    std::multimap<std::string, std::string> params; // query and form parameters
    std::multimap<std::string, std::string> headers; // names in lower case
    std::vector<Upload> uploads;
    std::string param(const std::string& name) const;
    std::string header(const std::string& name) const; // name in lower case; empty when absent
};

// How the stand-in answers a GET: slowly, failing half way, or with a large generated body.
struct Answer {
    static constexpr std::size_t never = std::numeric_limits<std::size_t>::max();
    int status = 200;
    std::string contentType = "application/octet-stream";
    std::string body; // sent as it is, unless generatedSize is set
    std::size_t generatedSize = 0; // > 0: a body of this many bytes of `generatedBytes`, made as it is sent
    std::size_t chunkBytes = 0; // sent in chunks of this many bytes (0: at once)
    int chunkDelayMs = 0; // pause before every chunk after the first
    std::size_t stallAfter = never; // after this many bytes, pause for stallMs
    int stallMs = 0;
    std::size_t cutAfter = never; // after this many bytes the connection is closed
    bool announceLength = true; // false: no Content-Length (chunked transfer)
    std::string location; // not empty: a redirect (status 302 unless another 3xx is set) to this address
};

// The platform's web back office for tests and the demo: pages, multipart uploads
// (answered with the address of the stored file, which it then serves), the version
// query and downloads, on 127.0.0.1. Every request is recorded with its headers.
// The same routes are served on a second port too: a foreign origin for tests of what
// the workstation gives only to the back office's own origin (the web token, the bridge).
class BackOfficeStandIn {
public:
    BackOfficeStandIn();
    ~BackOfficeStandIn();
    BackOfficeStandIn(const BackOfficeStandIn&) = delete;
    BackOfficeStandIn& operator=(const BackOfficeStandIn&) = delete;

    // Listens on 127.0.0.1 (port 0: a free one), and on a free second port; false when it cannot.
    bool start(int port = 0);
    void stop();
    int port() const { return m_port; }
    std::string baseUrl() const; // "http://127.0.0.1:<port>"
    int foreignPort() const { return m_foreignPort; }
    std::string foreignBaseUrl() const; // "http://127.0.0.1:<foreign port>"

    // GET path answers body (status 200). Paths are exact, without the query; a path given with
    // a query ("/info?openid=a") answers only that query, as the client wrote it.
    void setPage(const std::string& path, const std::string& body,
                 const std::string& contentType = "text/html; charset=utf-8");
    // GET path answers the given status and body.
    void setStatus(const std::string& path, int status, const std::string& body = {});
    // GET path answers as described.
    void setAnswer(const std::string& path, const Answer& answer);
    // GET path answers a redirect (302) to location.
    void setRedirect(const std::string& path, const std::string& location);
    // The newest build-version string, answered at "/version".
    void setVersion(const std::string& version);
    // POST path with a multipart body stores the files; answers the address of the
    // first by default, or what answer() returns.
    void setUploadEndpoint(const std::string& path, std::function<std::string(const Upload&)> answer = nullptr);
    // POST path answers the given status and body (after reading the whole request).
    void setUploadFailure(const std::string& path, int status, const std::string& body = {});
    // Request bodies longer than this are not kept (nor their files stored): only their size
    // and hash are recorded, so that large uploads do not fill the test's memory.
    void setRecordedBodyLimit(std::size_t bytes);

    std::vector<HttpRequest> requests() const;
    // The sequence number of the last request recorded (0: none yet).
    long lastSequence() const;
    std::optional<HttpRequest> waitFor(const std::function<bool(const HttpRequest&)>& match,
                                       int timeoutMs = 5000) const;

    // The bytes of a generated body, from offset on.
    static std::string generatedBytes(std::size_t offset, std::size_t length);
    // 64-bit FNV-1a, continued from `hash` (start with contentHash("") = the offset basis).
    static std::uint64_t contentHash(const std::string& bytes, std::uint64_t hash = 14695981039346656037ull);

private:
    struct Route {
        Answer answer;
    };
    void record(HttpRequest request);
    void answerGet(const std::string& path, HttpRequest& record, void* response);
    void answerPost(const std::string& path, HttpRequest& record, void* response);
    void sleepUnlessStopping(int ms) const;

    std::unique_ptr<httplib::Server> m_server;
    std::unique_ptr<httplib::Server> m_foreignServer;
    std::thread m_thread;
    std::thread m_foreignThread;
    int m_port = 0;
    int m_foreignPort = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, Route> m_routes;
    std::map<std::string, std::function<std::string(const Upload&)>> m_uploadEndpoints;
    std::map<std::string, std::pair<int, std::string>> m_uploadFailures;
    std::vector<HttpRequest> m_requests;
    std::size_t m_recordedBodyLimit = 64 * 1024 * 1024;
    long m_sequence = 0;
    long m_stored = 0;
};

} // namespace backoffice
