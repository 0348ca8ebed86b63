#include "BackOfficeStandIn.h"

#include "storage/SafeFileName.h"

#include <QUrl>

#include <algorithm>
#include <chrono>
#include <httplib.h>

namespace backoffice {
namespace {

    // Takes each char as unsigned char, because std::tolower is undefined for negative values
    // other than EOF.
    std::string lower(std::string s)
    {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    }

    // An uploaded file's name as the workstation would store it (the one file-name
    // sanitiser), and that name as a URL path segment.
    std::string storedName(const std::string& name)
    {
        return safeBaseName(QString::fromStdString(name)).toStdString();
    }

    std::string pathSegment(const std::string& name)
    {
        // Encodes spaces and separators too: "a b.txt" becomes "a%20b.txt".
        return QUrl::toPercentEncoding(QString::fromStdString(name)).toStdString();
    }

} // namespace

std::string HttpRequest::param(const std::string& name) const
{
    // A parameter that is absent and one sent without a value both give an empty string.
    const auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

BackOfficeStandIn::BackOfficeStandIn() : m_server(std::make_unique<httplib::Server>())
{
    setVersion("BuildVersion:20161011");
}

BackOfficeStandIn::~BackOfficeStandIn()
{
    // A std::thread still joinable when destroyed ends the process, so the server thread is joined
    // first.
    stop();
}

std::string BackOfficeStandIn::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

bool BackOfficeStandIn::start(int port)
{
    m_server->set_payload_max_length(64 * 1024 * 1024);
    // Idle keep-alive connections hold up stop() for this long.
    m_server->set_keep_alive_timeout(1);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        HttpRequest r;
        r.method = req.method;
        r.path = req.path;
        r.body = req.is_multipart_form_data() ? std::string() : req.body;
        // Taken from the raw target, so the query keeps its percent-encoding, while params holds
        // decoded values.
        const auto q = req.target.find('?');
        r.query = q == std::string::npos ? std::string() : req.target.substr(q + 1);
        for (const auto& [k, v] : req.params)
            r.params.emplace(k, v);
        for (const auto& [k, v] : req.headers)
            r.headers.emplace(lower(k), v);

        std::function<std::string(const Upload&)> uploadAnswer;
        bool isUploadEndpoint = false;
        Route route{404, "text/plain", "not found"};
        {
            // Copies what it finds so that the lock is free while answering; an upload callback
            // may therefore call setPage() without deadlocking on this non-recursive mutex.
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto up = m_uploadEndpoints.find(req.path);
            isUploadEndpoint = up != m_uploadEndpoints.end();
            if (isUploadEndpoint)
                uploadAnswer = up->second;
            const auto it = m_routes.find(req.path);
            if (it != m_routes.end())
                route = it->second;
        }
        if (req.method == "POST" && isUploadEndpoint) {
            for (const auto& [field, part] : req.files) {
                Upload u{field, part.filename, part.content_type, part.content, {}};
                std::lock_guard<std::mutex> lock(m_mutex);
                // A new number per file keeps equal names apart. The first upload "a b.txt" is
                // stored under "/files/1/a b.txt", the decoded form httplib puts in req.path,
                // while its URL ends in "/files/1/a%20b.txt".
                const std::string folder = "/files/" + std::to_string(++m_stored) + "/";
                const std::string name = storedName(part.filename);
                const std::string path = folder + name; // as the server sees it, decoded
                u.url = baseUrl() + folder + pathSegment(name);
                m_routes[path] = Route{200, part.content_type.empty() ? "application/octet-stream" : part.content_type,
                                       part.content};
                r.uploads.push_back(std::move(u));
            }
            const bool ok = !r.uploads.empty();
            res.status = ok ? 200 : 400;
            res.set_content(ok ? (uploadAnswer ? uploadAnswer(r.uploads.front()) : r.uploads.front().url)
                               : std::string("no file"),
                            "text/plain; charset=utf-8");
        } else {
            res.status = route.status;
            res.set_content(route.body, route.contentType.c_str());
        }
        // httplib sends the response after the handler returns, so a client that has its answer
        // finds its request already recorded.
        record(std::move(r));
    };
    m_server->Get(".*", handler);
    m_server->Post(".*", handler);
    // Binding apart from listening makes the port known before start() returns; a port that cannot
    // be bound gives -1.
    m_port =
        port == 0 ? m_server->bind_to_any_port("127.0.0.1") : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (m_port <= 0)
        return false;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    return true;
}

void BackOfficeStandIn::stop()
{
    // Not joinable when start() never succeeded or stop() has already run, so repeated calls do
    // nothing. listen_after_bind() blocks until m_server->stop(), which must therefore precede the
    // join.
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

void BackOfficeStandIn::setPage(const std::string& path, const std::string& body, const std::string& contentType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[path] = Route{200, contentType, body};
}

void BackOfficeStandIn::setStatus(const std::string& path, int status, const std::string& body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[path] = Route{status, "text/plain; charset=utf-8", body};
}

void BackOfficeStandIn::setVersion(const std::string& version)
{
    setPage("/version", version, "text/plain; charset=utf-8");
}

void BackOfficeStandIn::setUploadEndpoint(const std::string& path, std::function<std::string(const Upload&)> answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_uploadEndpoints[path] = std::move(answer);
}

void BackOfficeStandIn::record(HttpRequest request)
{
    {
        // Numbering and appending under one lock keep the list in sequence order, starting at 1.
        std::lock_guard<std::mutex> lock(m_mutex);
        request.sequence = ++m_sequence;
        m_requests.push_back(std::move(request));
    }
    m_changed.notify_all();
}

std::vector<HttpRequest> BackOfficeStandIn::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::optional<HttpRequest> BackOfficeStandIn::waitFor(const std::function<bool(const HttpRequest&)>& match,
                                                      int timeoutMs) const
{
    // Scans from the oldest request, so one recorded before the call also matches. The scan
    // precedes the deadline test, so even a timeout of 0 looks once. match runs with m_mutex held
    // and must not call methods here that lock it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        for (const auto& r : m_requests)
            if (match(r))
                return r;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        m_changed.wait_until(lock, deadline);
    }
}

} // namespace backoffice
