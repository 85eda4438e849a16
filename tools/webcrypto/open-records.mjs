#!/usr/bin/env node
// Reads {userId, password, keys, recipients, item, category} as JSON on standard input, where `item`
// and `category` are a new item and a new category as the program makes them (`item` with `id`,
// `ciphertext`, `wraps` and `encryptedPins`; `category` with `id`, `encryptedName` and `wrap`).
// Unlocks the key record, opens both records with the user's own wraps and writes what it opened:
// {content (the item's plaintext text), categoryName, pins (opened), expectedPins (the fingerprints of
// the recipients' keys, computed here)}.
import { fingerprint, open, readStdin, unlock, unwrap } from './vault-crypto.mjs';

const decoder = new TextDecoder('utf-8', { fatal: true });
const { userId, password, keys, recipients, item, category } = JSON.parse(await readStdin());
const { userKey, privateKey } = await unlock(userId, password, keys);

const ownWrap = item.wraps.find((w) => w.userId === userId && w.keyVersion === keys.keyVersion);
const itemKey = await unwrap(ownWrap.wrapped, privateKey, `wrap/item/${item.id}/1/${userId}/${keys.keyVersion}`);
const content = decoder.decode(await open(item.ciphertext, itemKey, `item/${item.id}/1/1`));

const categoryResource = `category/${category.id}/1`;
const categoryKey = await unwrap(
  category.wrap.wrapped,
  privateKey,
  `wrap/${categoryResource}/${userId}/${keys.keyVersion}`,
);
const categoryName = decoder.decode(await open(category.encryptedName, categoryKey, categoryResource));

const pins = JSON.parse(decoder.decode(await open(item.encryptedPins, userKey, `pins/${userId}`)));
const expectedPins = Object.fromEntries(
  await Promise.all(recipients.map(async (r) => [r.userId, await fingerprint(r.publicKey)])),
);
process.stdout.write(JSON.stringify({ content, categoryName, pins, expectedPins }) + '\n');
