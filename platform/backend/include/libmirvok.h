/* C interface of the backend library (libmirvok.so).
 *
 * Every function takes NUL-terminated UTF-8 texts and returns a text allocated
 * with malloc that the caller owns; the client releases it with the card
 * library's Free. The library may be called from several threads at once and
 * reports its events through the signal callback, from a thread of its own. */
#pragma once

#include <stdint.h>

#if defined(__GNUC__)
#define MIRVOK_EXPORT __attribute__((visibility("default")))
#else
#define MIRVOK_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Receives one signal as JSON text ({"type":..., "event":...}); the text is
 * owned by the library and valid only during the call. */
typedef void (*MirvokSignalCallback)(const char* signalJson);

MIRVOK_EXPORT void SetSignalEventCallback(MirvokSignalCallback callback);

MIRVOK_EXPORT char* MultiformatSerializePublicKey(const char* key, const char* base);
MIRVOK_EXPORT char* IsAlias(const char* text);
MIRVOK_EXPORT char* GenerateAlias(const char* publicKey);
MIRVOK_EXPORT char* MultiformatDeserializePublicKey(const char* key, const char* base);
MIRVOK_EXPORT char* EmojiHash(const char* publicKey);
MIRVOK_EXPORT char* ColorID(const char* publicKey);
MIRVOK_EXPORT char* DecompressPublicKey(const char* key);
MIRVOK_EXPORT char* CompressPublicKey(const char* key);
MIRVOK_EXPORT char* CallPrivateRPC(const char* request);
MIRVOK_EXPORT char* HashTypedData(const char* typedData);
MIRVOK_EXPORT char* HashTypedDataV4(const char* typedData);
MIRVOK_EXPORT char* GetRandomMnemonic(void);
MIRVOK_EXPORT char* CreateAccountFromMnemonicAndDeriveAccountsForPaths(const char* request);
MIRVOK_EXPORT char* DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths(const char* request);
MIRVOK_EXPORT char* CreateAccountFromPrivateKey(const char* request);
MIRVOK_EXPORT char* GetConnectionStringForExportingKeypairsKeystores(const char* config);
MIRVOK_EXPORT char* ValidateConnectionString(const char* connectionString);
MIRVOK_EXPORT char* InputConnectionStringForImportingKeypairsKeystores(const char* connectionString,
                                                                       const char* config);
MIRVOK_EXPORT char* ChangeDatabasePasswordV2(const char* request);
MIRVOK_EXPORT char* GetPasswordStrengthScore(const char* request);
MIRVOK_EXPORT char* GetConnectionStringForBootstrappingAnotherDevice(const char* config);
MIRVOK_EXPORT char* InputConnectionStringForBootstrapping(const char* connectionString,
                                                          const char* config);
MIRVOK_EXPORT char* PerformLocalBackup(void);
MIRVOK_EXPORT char* LoadLocalBackup(const char* request);
MIRVOK_EXPORT char* HashMessage(const char* message);
MIRVOK_EXPORT char* ValidateMnemonic(const char* mnemonic);
MIRVOK_EXPORT char* DeriveExtendedPublicKeyAtPath(const char* request);
MIRVOK_EXPORT char* ConvertToRegularAccount(const char* mnemonic, const char* currentPassword,
                                            const char* newPassword);
MIRVOK_EXPORT char* ConvertToQuenletAccount(const char* accountData, const char* settings,
                                            const char* quenletUID, const char* currentPassword,
                                            const char* newPassword);
MIRVOK_EXPORT char* GetActiveAccount(void);
MIRVOK_EXPORT char* GetNodeConfig(void);
MIRVOK_EXPORT char* InitializeApplication(const char* request);
MIRVOK_EXPORT char* CreateAccountAndLogin(const char* request);
MIRVOK_EXPORT char* RestoreAccountAndLogin(const char* request);
MIRVOK_EXPORT char* LoginAccount(const char* request);
MIRVOK_EXPORT char* Logout(void);
MIRVOK_EXPORT char* DeleteMultiaccount(const char* request);
MIRVOK_EXPORT char* ConnectionChange(const char* request);
MIRVOK_EXPORT char* ImageServerTLSCert(void);

/* Test hooks of the stand-in; the client never calls them.
 * `name` is a JSON-RPC method for CallPrivateRPC, else the export's name. */

/* The next call of `name` returns `reply` unchanged (a null reply: a null pointer). */
MIRVOK_EXPORT void standin_script_reply(const char* name, const char* reply);
/* The next call of `name` answers a JSON-RPC error with this code and message. */
MIRVOK_EXPORT void standin_script_error(const char* name, int64_t code, const char* message);
/* The next answer of `name` waits `milliseconds` (at most 10000) before it is given, so that
 * two calls made one after the other can answer in reverse order. */
MIRVOK_EXPORT void standin_delay_next(const char* name, int64_t milliseconds);
/* Every call of `name` from now on waits, inside the library, until standin_release_held (or a
 * reset) lets the held calls go. */
MIRVOK_EXPORT void standin_hold_calls(const char* name);
MIRVOK_EXPORT void standin_release_held(void);
/* Waits up to `milliseconds` until `count` calls are held; 1 when they are, else 0. */
MIRVOK_EXPORT int standin_wait_held(int count, int64_t milliseconds);
/* Hands `signalJson` to the signal callback from the library's thread. */
MIRVOK_EXPORT void standin_emit_signal(const char* signalJson);
/* Blocks until every queued signal and login has been delivered. */
MIRVOK_EXPORT void standin_wait_idle(void);
/* The time the library has been at work (inside its exports and on its own thread) since the
 * last reset, in nanoseconds: summed over the threads, and as the wall time in which any of
 * them ran; either pointer may be null. A non-zero `reset` then starts both again from zero.
 * For benchmarks: a run's time less the library's wall time is its client's share. */
MIRVOK_EXPORT void standin_busy_time(int64_t* sum_ns, int64_t* wall_ns, int reset);
/* Turns the call recorder on (non-zero) or off; off at load and after a reset,
 * and turning it off forgets the calls recorded. */
MIRVOK_EXPORT void standin_record_calls(int on);
/* The calls recorded so far (at most the latest 10000): a JSON array of
 * {"export", "method", "args"}; an argument passed as a null pointer is null.
 * Secrets (passwords, recovery phrases, private keys, the providers'
 * credentials) appear only as their fingerprint. */
MIRVOK_EXPORT char* standin_calls(void);
/* Forgets scripts, recorded calls (and turns recording off), the active login,
 * the data folder, the ENS table and the short chat keys held in memory (stored
 * files stay, as they would across a restart of the library). */
MIRVOK_EXPORT void standin_reset(void);
/* The fingerprint the recorder keeps in place of a secret text ("sha256:" and its digest). */
MIRVOK_EXPORT char* standin_secret_fingerprint(const char* secret);
/* Another device offers the profile `keyUid` stored under the data folder `dataDir` (its
 * "data" folder), opened with `password` as the client would send it: the connection string
 * to bootstrap from, or {"error": ...}. That device reports no steps of its own. */
MIRVOK_EXPORT char* standin_offer_pairing(const char* dataDir, const char* keyUid,
                                          const char* password);
/* Another device takes an offer this library made, into the data folder `dataDir`: the reply
 * the receiving export would give ({"error": null, "installationId": ...} or {"error": ...}).
 * Only the sender's steps are reported. */
MIRVOK_EXPORT char* standin_accept_pairing(const char* connectionString, const char* dataDir);
/* The release the next "updates_check" calls report in their "update.available" signal; until
 * a test sets one (and after a reset) a check reports no update, with the version it was given. */
MIRVOK_EXPORT void standin_set_update(int available, const char* version, const char* url);

/* The messenger of the logged-in profile. The hooks answering int give 1 when done and 0 when
 * refused (no login, a malformed argument, an unknown peer, a full store). */

/* Merges {"contacts", "chats", "messages", "notifications", "reactions"} (each an array of the
 * backend's reply form) into the store: contacts, chats and notifications by id, messages and
 * reactions appended to the chat named by their "chatId". The communities' members "communities"
 * (community records with their members and channels; an id again replaces the stored one in
 * place), "settings", "requestsToJoin" and "collapsedCategories" are appended to communities.json,
 * which the five loading calls answer from in stored order. */
MIRVOK_EXPORT int standin_seed_messenger(const char* seedJson);
/* Registers an ENS name with its chat key and wallet address (a name again replaces its entry);
 * the ENS methods answer from this one table, "" for names it lacks. Forgotten by a reset. */
MIRVOK_EXPORT void standin_set_ens_name(const char* name, const char* publicKey,
                                        const char* address);
/* Makes the address the name's owner ("ens_ownerOf"; the zero address for a name without one);
 * a name not registered yet is added without key or address. Forgotten by a reset. */
MIRVOK_EXPORT void standin_set_ens_owner(const char* name, const char* address);
/* What the showcase methods answer for the key: the JSON text given (kept in the store). */
MIRVOK_EXPORT int standin_set_showcase(const char* publicKey, const char* showcaseJson);

/* Communities. A community record is in the backend's form ("members" {key: {"roles"}},
 * "chats" keyed by channel id, "categories", "tokenPermissions", "pendingAndBannedMembers",
 * "tags"). Puts it in the profile's communities.json as joined, with the profile as its owner
 * ("owner") or a plain member ("member"); an absent "id" is derived from the name ("0x02" and
 * 64 hexadecimal digits). Answers the id (release it with Free), null when refused. */
MIRVOK_EXPORT char* standin_seed_community(const char* communityJson, const char* role);
/* A peer asks to join a community the profile owns or administers, revealing the addresses (a
 * JSON array of texts): a pending request and a notification of type 8 in one "messages.new". */
MIRVOK_EXPORT int standin_peer_request_to_join(const char* peer, const char* communityId,
                                               const char* addressesJson);
/* The owner changes the community: the patch's "chats", "categories", "tokenPermissions",
 * "members" and "pendingAndBannedMembers" are merged member by member (null removes one),
 * "owner" names the new owner's key, other members replace the record's. One "messages.new"
 * with "communities", "communitiesSettings" and the removed channels in "removedChats". */
MIRVOK_EXPORT int standin_community_update(const char* communityId, const char* patchJson);
/* The control node removes a member; banState 0 to 4 also lists it in
 * "pendingAndBannedMembers" (a negative one does not). Removing the profile leaves the
 * community neither joined nor spectated. */
MIRVOK_EXPORT int standin_peer_kick(const char* communityId, const char* memberKey, int banState);
/* The peer becomes a member of the community (one the profile controls or not), which the
 * client hears of as the community's update; refused for a peer the community banned. */
MIRVOK_EXPORT int standin_peer_join_community(const char* peer, const char* communityId);
/* "community.importingHistoryArchiveMessages", then "community.downloadingHistoryArchivesFinished".
 */
MIRVOK_EXPORT int standin_community_archive(const char* communityId);
/* "community.memberReevaluationStatus" with status 1, then with status 2. */
MIRVOK_EXPORT int standin_community_reevaluate(const char* communityId);
/* The next community send the router sends fails on chain: its status change carries
 * `errorString` and success false. */
MIRVOK_EXPORT void standin_fail_next_community_transaction(const char* errorString);
/* A peer community hands its owner token (stored for it when it has none) to `address`: the
 * "wallet" signal of received community collectibles. 1 when sent, 0 when refused. */
MIRVOK_EXPORT int standin_peer_send_owner_token(const char* communityId, const char* address);
/* Another client's action on a stored token (actionType 1 airdrop, 2 burn, 3 remote
 * destruction): "communityToken.communityTokenAction". 1 when sent, 0 for an unknown token. */
MIRVOK_EXPORT int standin_peer_token_action(int64_t chainId, const char* contract, int actionType);
/* The amount of a token (chain id, contract) an address holds, for the community permission
 * checks; forgotten by a reset. */
MIRVOK_EXPORT void standin_set_token_balance(const char* address, int64_t chainId,
                                             const char* contract, const char* amount);
/* A peer (standin_peer_create) makes a community it owns: the record as for
 * standin_seed_community, neither joined nor spectated, with the peer its one member. Answers
 * the id (release it with Free), null when refused. */
MIRVOK_EXPORT char* standin_create_peer_community(const char* owner, const char* communityJson);
/* The owner of a peer's community answers the member's pending request as its client would:
 * one "messages.new" with the community (for an accept, joined with the member among its
 * members when the member is the profile) and the request Accepted (3) or Declined (2). */
MIRVOK_EXPORT int standin_peer_accept_request_to_join(const char* communityId,
                                                      const char* memberKey);
MIRVOK_EXPORT int standin_peer_decline_request_to_join(const char* communityId,
                                                       const char* memberKey);
/* A member writes in a community channel, named by its full chat id (community id and channel
 * id): the channel and the message in one "messages.new". */
MIRVOK_EXPORT int standin_peer_send_channel_message(const char* peer, const char* chatId,
                                                    const char* text);
/* The curated directory "tevuext_curatedCommunities" answers, as given ({"communities": {id:
 * record}, "unknownCommunities": [id], "contractFeaturedCommunities": [id]}). A fetch of a
 * community the directory knows only by id is followed by "community.found". */
MIRVOK_EXPORT int standin_set_curated(const char* directoryJson);

/* The wallet's activity history of the logged-in profile (at most 20,000 entries, each an
 * object in the backend's entry form). The hooks answer 1 when done and 0 when refused. */

/* Replaces the profile's entries with the JSON array given. */
MIRVOK_EXPORT int standin_set_activity_entries(const char* entriesJson);
/* Adds one entry; every open filter session it matches hears "wallet-activity-session-updated"
 * {"hasNewOnTop", "new": [{"pos", "entry"}]} with the place the entry takes among the session's
 * entries, newest first ("hasNewOnTop" true at place 0). */
MIRVOK_EXPORT int standin_add_activity(const char* entryJson);
/* Merges the patch into the entry of that key; every open session it matches hears
 * "wallet-activity-filtering-entries-updated" with the whole entry. */
MIRVOK_EXPORT int standin_update_activity(const char* key, const char* patchJson);
/* The next activity answer (a page or a side list) carries this error code (2 or 3) and no
 * data. */
MIRVOK_EXPORT int standin_set_activity_error(int64_t errorCode);

/* Simulated peers: other users whose actions change the store and reach the client as the
 * signals a second client would cause, from the library's thread. A peer is named by its key. */

/* The key of the peer of this name (always the same for a name), kept in the store with the
 * name as its display name; null when refused. */
MIRVOK_EXPORT char* standin_peer_create(const char* name);
/* The peer asks to be a contact: a contact-request message (content type 11) in the one-to-one
 * chat of its key and, unless the profile had asked first, a notification of type 5; all of
 * them in one "messages.new". */
MIRVOK_EXPORT int standin_peer_send_contact_request(const char* peer, const char* message);
/* The peer accepts the profile's request: "messages.new" with the contact (hasAddedUs true). */
MIRVOK_EXPORT int standin_peer_accept_contact_request(const char* peer);
/* The peer removes the profile from its contacts: "messages.new" with hasAddedUs false. */
MIRVOK_EXPORT int standin_peer_remove_contact(const char* peer);
/* The peer's online status: in "messages.new", or in "status.updates.timedout" when timedOut. */
MIRVOK_EXPORT int standin_peer_set_status(const char* peer, int statusType, int timedOut);
/* The peer's new showcase (a JSON object): stored, then "messages.new" names the peer in
 * "updatedProfileShowcaseContactIDs". */
MIRVOK_EXPORT int standin_peer_update_showcase(const char* peer, const char* showcaseJson);
/* The peer writes `text` in a chat of this side (an empty id or the peer's key: its one-to-one
 * chat; else a group it is in), answering the message `responseTo` (may be empty): "messages.new"
 * with the chat, the message (this side's "localChatId"), the peer as a contact when new, and a
 * notification of type 3 when the text mentions the profile ("@" and its key) or 4 when it
 * answers one of the profile's messages. */
MIRVOK_EXPORT int standin_peer_send_message(const char* peer, const char* chatId, const char* text,
                                            const char* responseTo);
/* The peer makes a group chat (type 3, the peer its owner) with the members of `membersJson`
 * (a JSON array of keys, the profile's among them): its id "<uuid>-<peer key>", or null when
 * refused; "messages.new" with the chat and its system message (type 6). */
MIRVOK_EXPORT char* standin_peer_create_group(const char* peer, const char* name,
                                              const char* membersJson);
/* Group changes by a peer that administers the group; each "messages.new" carries the chat and
 * a system message. A member removed from a group is the profile: its chat is inactive. */
MIRVOK_EXPORT int standin_peer_add_members(const char* peer, const char* chatId,
                                           const char* membersJson);
MIRVOK_EXPORT int standin_peer_remove_member(const char* peer, const char* chatId,
                                             const char* member);
MIRVOK_EXPORT int standin_peer_rename_group(const char* peer, const char* chatId, const char* name);
/* The peer pins (non-zero) or unpins a message of a chat it is in: "messages.new" with
 * "pinMessages" [{"chat_id", "message_id", "from", "localChatId", "clock", "pinned"}]. */
MIRVOK_EXPORT int standin_peer_pin(const char* peer, const char* chatId, const char* messageId,
                                   int pinned);
/* The peer reacts with `emoji` to a message of a chat it is in (an empty id or its key: its
 * one-to-one chat), or takes that reaction back (non-zero `retract`): "messages.new" with
 * "emojiReactions" [the reaction, this side's "localChatId"; a retraction sends the stored
 * reaction again with "retracted" true]. */
MIRVOK_EXPORT int standin_peer_react(const char* peer, const char* chatId, const char* messageId,
                                     const char* emoji, int retract);
/* The peer edits one of its own messages (the text anew, "editedAt" set): "messages.new" with
 * the chat and the edited message; or deletes it: "messages.new" with "removedMessages"
 * [{"chatId", "messageId", "deletedBy"}]. 1 when done. */
MIRVOK_EXPORT int standin_peer_edit(const char* peer, const char* messageId, const char* text);
MIRVOK_EXPORT int standin_peer_delete(const char* peer, const char* messageId);
/* The standard preview (a JSON object; "type" 0 when it has none) that "linkpreview_unfurlURLs"
 * answers for `url`; at most 1,000 URLs. 0 when refused. */
MIRVOK_EXPORT int standin_set_link_preview(const char* url, const char* previewJson);
/* Whether an address has on-chain activity, as "wallet_addressDetails" and
 * "wallet_getDerivedAddresses" then report it (no address has any otherwise); forgotten by a
 * reset. 1 when done, 0 for a text that is no address or when the table is full. */
MIRVOK_EXPORT int standin_set_address_activity(const char* address, int hasActivity);
/* While `hold` is non-zero, the "message.delivered" of sends wait (at most 1,000); turning it off
 * delivers them in order. A reset delivers as they happen again. */
MIRVOK_EXPORT void standin_hold_deliveries(int hold);

#ifdef __cplusplus
}
#endif
