/*
 * Builds the TLS files of a test run by driving the openssl command line through RigProcess::run.
 * create() first fixes the output paths in the struct, then writes an extension file, makes two
 * self-signed authorities and has the first of them sign a fresh server key's request. Each step
 * depends on files left in the folder by earlier ones, so a failure ends the chain.
 */
#include "TestCertificates.h"

#include "RigProcess.h"

#include <fstream>

namespace rig {
namespace {

    // Key and certificate share the base name, and create() relies on this when it signs with
    // rig-ca.key. -nodes leaves the key unencrypted, so openssl never stops to ask for a
    // passphrase.
    bool makeAuthority(const std::string& folder, const std::string& name, const std::string& log)
    {
        return RigProcess::run({"openssl",
                                "req",
                                "-x509",
                                "-newkey",
                                "ec",
                                "-pkeyopt",
                                "ec_paramgen_curve:P-256",
                                "-nodes",
                                "-days",
                                "7",
                                "-sha256",
                                "-subj",
                                "/CN=" + name,
                                "-addext",
                                "basicConstraints=critical,CA:TRUE",
                                "-addext",
                                "keyUsage=critical,keyCertSign,cRLSign",
                                "-keyout",
                                folder + "/" + name + ".key",
                                "-out",
                                folder + "/" + name + ".crt"},
                               {}, log) == 0;
    }

} // namespace

bool TestCertificates::create(const std::string& folder, const std::string& domain, const std::string& logFile)
{
    // The paths are set before any file exists and stay set when create() returns false, so a
    // filled path does not prove that there is a file.
    caFile = folder + "/rig-ca.crt";
    foreignCaFile = folder + "/foreign-ca.crt";
    serverCertFile = folder + "/" + domain + ".crt";
    serverKeyFile = folder + "/" + domain + ".key";
    const std::string csr = folder + "/" + domain + ".csr";
    const std::string ext = folder + "/server.ext";
    {
        // The inner block closes the stream, which flushes the text to disk before openssl reads
        // it as -extfile.
        std::ofstream out(ext);
        out << "subjectAltName=DNS:" << domain << ",DNS:*." << domain << ",IP:127.0.0.1\n"
            << "basicConstraints=critical,CA:FALSE\n"
            << "keyUsage=critical,digitalSignature,keyEncipherment\n"
            << "extendedKeyUsage=serverAuth\n";
        if (!out)
            return false;
    }
    // && keeps the order and stops at the first non-zero exit code: signing needs both rig-ca.key
    // and the request written just before it.
    return makeAuthority(folder, "rig-ca", logFile) && makeAuthority(folder, "foreign-ca", logFile) &&
        RigProcess::run({"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + domain, "-keyout",
                         serverKeyFile, "-out", csr},
                        {}, logFile) == 0 &&
        RigProcess::run({"openssl", "x509", "-req", "-in", csr, "-CA", caFile, "-CAkey", folder + "/rig-ca.key",
                         "-CAcreateserial", "-days", "7", "-sha256", "-extfile", ext, "-out", serverCertFile},
                        {}, logFile) == 0;
}

} // namespace rig
