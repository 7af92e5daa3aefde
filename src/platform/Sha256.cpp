/*
 * Hashes data piece by piece on an OpenSSL digest context: construction readies it, add feeds it,
 * and result reads the digest off a copy.
 */
#include "platform/Sha256.h"

#include <openssl/evp.h>

#include <new>

namespace zr {

// Frees the context also when the constructor throws, since m_state is complete by then.
struct Sha256::State {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ~State() { EVP_MD_CTX_free(context); }
};

Sha256::Sha256() : m_state(std::make_unique<State>()) {
    if (!m_state->context) {
        throw std::bad_alloc();
    }
    reset();
}

// Defined here because unique_ptr needs the complete State to delete it.
Sha256::~Sha256() = default;

void Sha256::reset() {
    EVP_DigestInit_ex(m_state->context, EVP_sha256(), nullptr);
}

void Sha256::add(QByteArrayView bytes) {
    EVP_DigestUpdate(m_state->context, bytes.data(), size_t(bytes.size()));
}

QByteArray Sha256::result() const {
    // Finishing ends a context, so a copy is finished and the running one goes on.
    EVP_MD_CTX* copy = EVP_MD_CTX_new();
    QByteArray digest(32, '\0');
    unsigned int length = 0;
    if (!copy || !EVP_MD_CTX_copy_ex(copy, m_state->context) ||
        !EVP_DigestFinal_ex(copy, reinterpret_cast<unsigned char*>(digest.data()), &length)) {
        // Freeing a null context does nothing, so this branch serves a failed allocation too.
        EVP_MD_CTX_free(copy);
        throw std::bad_alloc();
    }
    EVP_MD_CTX_free(copy);
    return digest;
}

QByteArray Sha256::of(QByteArrayView bytes) {
    Sha256 hash;
    hash.add(bytes);
    return hash.result();
}

}  // namespace zr
