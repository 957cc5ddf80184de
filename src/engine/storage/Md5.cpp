#include "engine/storage/Md5.h"

#include "engine/base/Error.h"

#include <openssl/evp.h>

#include <array>

namespace dischost {

std::string Md5::Of(std::string_view bytes)
{
    Md5 md5;
    md5.Append(bytes);
    return md5.Finish();
}

bool Md5::IsDigest(std::string_view text)
{
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

Md5::Md5() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free)
{
    Begin();
}

void Md5::Append(std::string_view bytes)
{
    EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size());
}

std::string Md5::Finish()
{
    std::array<unsigned char, 16> digest{};
    EVP_DigestFinal_ex(context_.get(), digest.data(), nullptr);
    Begin();
    std::string text;
    for (const unsigned char byte : digest)
        text += fmt::format("{:02x}", byte);
    return text;
}

void Md5::Begin()
{
    if (!context_ || !EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr))
        Fail("MD5 is not available");
}

} // namespace dischost
