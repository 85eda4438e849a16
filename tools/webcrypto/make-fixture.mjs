#!/usr/bin/env node
// Writes an interoperability fixture (webcrypto.json) made from synthetic data to standard output.
// Options exist to make deliberately broken fixtures for tests:
//   --text TEXT           seal TEXT instead of the expected fixture text
//   --item-version N      seal under item version N instead of 1
//   --synthetic false     mark the fixture as not synthetic
//   --iterations N        key-derivation rounds (default 600000)
import { parseArgs } from 'node:util';
import { expectedFixtureText, makeKeyRecord, randomBytes, randomUuid, seal, wrap } from './vault-crypto.mjs';

const { values } = parseArgs({
  options: {
    text: { type: 'string', default: expectedFixtureText },
    'item-version': { type: 'string', default: '1' },
    synthetic: { type: 'string', default: 'true' },
    iterations: { type: 'string', default: '600000' },
  },
});

const userId = randomUuid();
const master = `synthetic master ${Buffer.from(randomBytes(9)).toString('hex')}`;
const { keys } = await makeKeyRecord(userId, master, { iterations: Number(values.iterations) });
const id = randomUuid();
const itemKey = randomBytes(32);

const fixture = {
  synthetic: values.synthetic === 'true',
  userId,
  master,
  stored: keys,
  id,
  ciphertext: await seal(new TextEncoder().encode(values.text), itemKey, `item/${id}/1/${values['item-version']}`),
  wrapped: await wrap(itemKey, keys.publicKey, `wrap/item/${id}/1/${userId}/${keys.keyVersion}`),
};
process.stdout.write(JSON.stringify(fixture, null, 2) + '\n');
