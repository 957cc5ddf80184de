#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace dischost {

/// An MD5 digest, written as 32 lower-case hexadecimal digits. It finds damage, not tampering.
class Md5 {
public:
    static std::string Of(std::string_view bytes);
    /// Whether `text` has the form of a digest.
    static bool IsDigest(std::string_view text);

    Md5();
    void Append(std::string_view bytes);
    /// The digest of all that was appended. Starts afresh.
    std::string Finish();

private:
    void Begin();

    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context_;
};

} // namespace dischost
