#!/usr/bin/env node
// Writes a small vault state made from synthetic data to standard output, with the key record and
// master password that open it: {userId, password, state}. The state's `me` is the key record.
// What it holds, for tests of the decryption:
//   categories "Team 10" (writable), "Team 9" (read only), one without a wrap (writable);
//   items "GitHub" (Team 9), "apple", "Bank" (Team 10), "Notes" (the category without a wrap),
//   and three that must not open: one wrapped for key version 2, one whose content lacks "tags",
//   one without a wrap. The user's key pins hold the user's own key.
import {
  fingerprint,
  makeKeyRecord,
  randomBytes,
  randomUuid,
  seal,
  wrap,
} from './vault-crypto.mjs';

const encoder = new TextEncoder();
const userId = randomUuid();
const password = `synthetic master ${Buffer.from(randomBytes(9)).toString('hex')}`;
const { keys, userKey } = await makeKeyRecord(userId, password);

async function category(id, name, { level, wrapped = true } = {}) {
  const key = randomBytes(32);
  const resource = `category/${id}/1`;
  return {
    id,
    keyEpoch: 1,
    encryptedName: await seal(encoder.encode(name), key, resource),
    ...(wrapped ? { wrap: await wrap(key, keys.publicKey, `wrap/${resource}/${userId}/${keys.keyVersion}`) } : {}),
    ...(level === undefined ? {} : { level }),
  };
}

const content = (title, extra = {}) => ({
  title,
  url: '',
  username: '',
  password: '',
  notes: '',
  tags: [],
  fields: [],
  ...extra,
});

async function item(id, categoryId, plaintext, { keyVersion = keys.keyVersion, wrapped = true } = {}) {
  const key = randomBytes(32);
  const resource = `item/${id}/3`;
  return {
    id,
    categoryId,
    keyEpoch: 3,
    version: 2,
    ciphertext: await seal(encoder.encode(JSON.stringify(plaintext)), key, `${resource}/2`),
    ...(wrapped ? { wrap: await wrap(key, keys.publicKey, `wrap/${resource}/${userId}/${keyVersion}`) } : {}),
  };
}

const { tags, ...withoutTags } = content('Broken');
const pins = { [userId]: await fingerprint(keys.publicKey) };

const state = {
  userId,
  canCreate: true,
  me: { ...keys, encryptedPins: await seal(encoder.encode(JSON.stringify(pins)), userKey, `pins/${userId}`) },
  categories: [
    await category('c-team-10', 'Team 10', { level: 2 }),
    await category('c-team-9', 'Team 9', { level: 1 }),
    await category('c-no-wrap', 'Hidden', { level: 2, wrapped: false }),
  ],
  items: [
    await item('i-github', 'c-team-9',
      content('GitHub', {
        url: 'https://github.com/login',
        username: 'octocat',
        password: 'hunter2',
        notes: 'Zürich office',
        tags: ['code', 'work'],
        fields: [{ name: 'PIN', value: '1234', secret: true }, { name: 'Description', value: 'shared', secret: false }],
      })),
    await item('i-other-key-version', null, content('Other key version'), { keyVersion: keys.keyVersion + 1 }),
    await item('i-bank', 'c-team-10', content('Bank')),
    await item('i-broken', null, withoutTags),
    await item('i-apple', null, content('apple')),
    await item('i-no-wrap', null, content('No wrap'), { wrapped: false }),
    await item('i-notes', 'c-no-wrap', content('Notes')),
  ],
};
process.stdout.write(JSON.stringify({ userId, password, state }) + '\n');
