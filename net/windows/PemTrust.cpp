// The chain check of PemTrust on CryptoAPI: chain built with the file's certificates as extra
// store, its root required to be one of them, the host name checked by the SSL policy.
#include "net/windows/PemTrust.h"

#include <windows.h>
// after windows.h, which they need
#include <wincrypt.h>
#include <winhttp.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "net/HttpError.h"
#include "platform/TextCodec.h"
#include "platform/windows/WideText.h"

namespace tarn::net {

namespace {

// Text from a BEGIN line through the next END line, both included, is handed to the decoder as one
// certificate block.
constexpr std::string_view kBegin = "-----BEGIN CERTIFICATE-----";
constexpr std::string_view kEnd = "-----END CERTIFICATE-----";

// Deleters so the certificate and chain that verify obtains are freed on every return path.
struct CertFree {
    void operator()(const CERT_CONTEXT* cert) const noexcept { CertFreeCertificateContext(cert); }
};
struct ChainFree {
    void operator()(const CERT_CHAIN_CONTEXT* chain) const noexcept {
        CertFreeCertificateChain(chain);
    }
};

// Adds each PEM certificate of the text to the store; returns how many were added.
int addPemCertificates(HCERTSTORE store, const std::string& text) {
    int added = 0;
    // The search resumes where the body left at, just past the last END; text before, between or
    // after blocks is ignored.
    for (std::size_t at = text.find(kBegin); at != std::string::npos; at = text.find(kBegin, at)) {
        const std::size_t end = text.find(kEnd, at);
        // A BEGIN with no END after it ends the scan; blocks already added still count.
        if (end == std::string::npos) {
            break;
        }
        const std::string block = text.substr(at, end + kEnd.size() - at);
        at = end + kEnd.size();
        DWORD size = 0;
        // The first call, with no output buffer, only reports the decoded DER size; a block that
        // cannot be decoded is skipped instead of failing the file.
        if (!CryptStringToBinaryA(block.c_str(), static_cast<DWORD>(block.size()),
                                  CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr)) {
            continue;
        }
        std::vector<BYTE> der(size);
        // CERT_STORE_ADD_ALWAYS does not check for an existing match, so the count is of blocks
        // accepted, not of distinct certificates.
        if (CryptStringToBinaryA(block.c_str(), static_cast<DWORD>(block.size()),
                                 CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr, nullptr) &&
            CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der.data(), size,
                                             CERT_STORE_ADD_ALWAYS, nullptr)) {
            ++added;
        }
    }
    return added;
}

// Installed only on a request that has a PEM file; context is the PemTrust pointer perform passes
// to WinHttpSendRequest, and a zero context does nothing.
void CALLBACK onSendingRequest(HINTERNET request, DWORD_PTR context, DWORD status, void*, DWORD) {
    auto* trust = reinterpret_cast<PemTrust*>(context);
    if (status == WINHTTP_CALLBACK_STATUS_SENDING_REQUEST && trust != nullptr &&
        !trust->verify(request)) {
        // Closing the handle makes WinHttpSendRequest fail; perform then finds failure() set and
        // releases its owner of the handle.
        WinHttpCloseHandle(request);  // ends the request before anything is sent
    }
}

}  // namespace

// Must be built before WinHttpSendRequest on the same handle, since it installs the security flags
// and the callback there.
PemTrust::PemTrust(const std::string& caFile, const std::string& host, void* request)
    : m_host(platform::toWideString(platform::utf8ToUtf16(host))) {
    // A missing or unreadable file yields empty text, which then fails as having no certificate.
    std::ifstream file(std::filesystem::path(platform::toWideString(platform::utf8ToUtf16(caFile))),
                       std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    m_store = CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr);
    if (m_store == nullptr || addPemCertificates(m_store, text) == 0) {
        if (m_store != nullptr) {
            CertCloseStore(m_store, 0);
        }
        m_store = nullptr;
        throw HttpError(host, "no certificate in the trusted certificate file");
    }
    // The issuer is checked by verify(); the host name and dates stay the system's checks too.
    DWORD flags = SECURITY_FLAG_IGNORE_UNKNOWN_CA;
    // Ignoring the unknown-CA error lets a server chained to the file's private root through the
    // handshake; the issuer is then checked by the callback.
    WinHttpSetOption(request, WINHTTP_OPTION_SECURITY_FLAGS, &flags, sizeof flags);
    // Only the sending-request notification reaches the callback, so verify runs once per send,
    // before any request bytes go out.
    WinHttpSetStatusCallback(request, onSendingRequest, WINHTTP_CALLBACK_FLAG_SEND_REQUEST, 0);
}

PemTrust::~PemTrust() {
    if (m_store != nullptr) {
        CertCloseStore(m_store, 0);
    }
}

bool PemTrust::verify(void* request) {
    const CERT_CONTEXT* raw = nullptr;
    DWORD size = sizeof raw;
    // The queried context is the caller's to free, hence the owning pointer below.
    if (!WinHttpQueryOption(request, WINHTTP_OPTION_SERVER_CERT_CONTEXT, &raw, &size) || !raw) {
        m_failure = "the server sent no certificate";
        return false;
    }
    const std::unique_ptr<const CERT_CONTEXT, CertFree> cert(raw);
    CERT_CHAIN_PARA para{};
    para.cbSize = sizeof para;
    const CERT_CHAIN_CONTEXT* rawChain = nullptr;
    // m_store is passed as an additional store, so intermediates and a root from the file can
    // complete a chain the system store alone cannot.
    if (!CertGetCertificateChain(nullptr, cert.get(), nullptr, m_store, &para, 0, nullptr,
                                 &rawChain)) {
        m_failure = "cannot build the server's certificate chain";
        return false;
    }
    const std::unique_ptr<const CERT_CHAIN_CONTEXT, ChainFree> chain(rawChain);
    // The first simple chain is used; its last element is the top of the chain, the root to check.
    const CERT_SIMPLE_CHAIN* simple = chain->rgpChain[0];
    const CERT_CONTEXT* root = simple->rgpElement[simple->cElement - 1]->pCertContext;
    // A root known only from the file is reported as untrusted, so that one bit is masked; any
    // other error bit, such as an expired certificate, still rejects.
    const DWORD errors = chain->TrustStatus.dwErrorStatus & ~DWORD{CERT_TRUST_IS_UNTRUSTED_ROOT};
    // The root must also be exactly one of the file's certificates, so a chain ending at a system
    // root that is not in the file is refused.
    const CERT_CONTEXT* known = CertFindCertificateInStore(m_store, X509_ASN_ENCODING, 0,
                                                           CERT_FIND_EXISTING, root, nullptr);
    if (known != nullptr) {
        CertFreeCertificateContext(known);
    }
    if (errors != 0 || known == nullptr) {
        m_failure = "server certificate not trusted";
        return false;
    }
    SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
    ssl.cbSize = sizeof ssl;
    ssl.dwAuthType = AUTHTYPE_SERVER;
    // The unknown-CA error is ignored again because the issuer was checked above; this policy pass
    // is what compares the certificate with m_host.
    ssl.fdwChecks = SECURITY_FLAG_IGNORE_UNKNOWN_CA;
    ssl.pwszServerName = m_host.data();
    CERT_CHAIN_POLICY_PARA policy{};
    policy.cbSize = sizeof policy;
    policy.pvExtraPolicyPara = &ssl;
    CERT_CHAIN_POLICY_STATUS status{};
    status.cbSize = sizeof status;
    // A call that succeeds can still report a failed check in status.dwError, so both are tested.
    if (!CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain.get(), &policy, &status) ||
        status.dwError != 0) {
        m_failure = "server certificate does not match the host";
        return false;
    }
    return true;
}

}  // namespace tarn::net
