/* Test hooks of the stand-in's key pairs: one a paired device made known. The client never
 * calls them. */
#ifndef LIBMIRVOK_KEYPAIR_HOOKS_H
#define LIBMIRVOK_KEYPAIR_HOOKS_H

#include "libmirvok.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A key pair a paired device made known: {"seed": phrase} or {"key": private key}, with its
 * "name" and the "accountName" of its one account (the default wallet path of a phrase). It is
 * stored as sync leaves it, its account "operable" "no", and one "messages.new" with
 * "keypairs" follows. Answers the stored key pair (release it with Free), null when refused. */
MIRVOK_EXPORT char* standin_seed_keypair(const char* keypairJson);

#ifdef __cplusplus
}
#endif

#endif
