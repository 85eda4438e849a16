// An independent implementation of the vault's formats on WebCrypto, used to make test data that the
// C++ code must read, and to read what the C++ code writes.
import { webcrypto } from 'node:crypto';

const { subtle } = webcrypto;
const encoder = new TextEncoder();

export const bindingPrefix = 'norv-vault/v1/';
export const expectedFixtureText = 'NORV Vault interoperability fixture 1';

export const toBase64 = (bytes) => Buffer.from(bytes).toString('base64');

export function fromBase64(text) {
  if (!/^(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$/.test(text)) {
    throw new Error('invalid base64');
  }
  return new Uint8Array(Buffer.from(text, 'base64'));
}

export const randomBytes = (count) => webcrypto.getRandomValues(new Uint8Array(count));
export const randomUuid = () => webcrypto.randomUUID();
const label = (binding) => encoder.encode(bindingPrefix + binding);

export async function derive(password, salt, iterations) {
  const material = await subtle.importKey('raw', encoder.encode(password.normalize('NFKC')), 'PBKDF2', false, [
    'deriveBits',
  ]);
  const bits = await subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt, iterations }, material, 256);
  return new Uint8Array(bits);
}

const aesKey = (raw) => subtle.importKey('raw', raw, 'AES-GCM', false, ['encrypt', 'decrypt']);

export async function seal(plaintext, rawKey, binding) {
  const iv = randomBytes(12);
  const sealed = await subtle.encrypt({ name: 'AES-GCM', iv, additionalData: label(binding) }, await aesKey(rawKey), plaintext);
  return toBase64(Buffer.concat([iv, new Uint8Array(sealed)]));
}

export async function open(box, rawKey, binding) {
  const bytes = fromBase64(box);
  if (bytes.length <= 28) throw new Error('box too short');
  const plain = await subtle.decrypt(
    { name: 'AES-GCM', iv: bytes.slice(0, 12), additionalData: label(binding) },
    await aesKey(rawKey),
    bytes.slice(12),
  );
  return new Uint8Array(plain);
}

export async function generateKeyPair() {
  const pair = await subtle.generateKey({ name: 'ECDH', namedCurve: 'P-256' }, true, ['deriveBits']);
  return {
    privateKey: pair.privateKey,
    publicKey: toBase64(new Uint8Array(await subtle.exportKey('spki', pair.publicKey))),
    privateKeyDer: new Uint8Array(await subtle.exportKey('pkcs8', pair.privateKey)),
  };
}

const importPublic = (base64) =>
  subtle.importKey('spki', fromBase64(base64), { name: 'ECDH', namedCurve: 'P-256' }, false, []);

export const importPrivate = (der) =>
  subtle.importKey('pkcs8', der, { name: 'ECDH', namedCurve: 'P-256' }, false, ['deriveBits']);

async function wrapKey(privateKey, publicKey, salt, binding) {
  const shared = await subtle.deriveBits({ name: 'ECDH', public: publicKey }, privateKey, 256);
  const material = await subtle.importKey('raw', shared, 'HKDF', false, ['deriveBits']);
  const bits = await subtle.deriveBits({ name: 'HKDF', hash: 'SHA-256', salt, info: label(binding) }, material, 256);
  return new Uint8Array(bits);
}

export async function wrap(rawKey, recipientPublicKey, binding) {
  const ephemeral = await generateKeyPair();
  const salt = randomBytes(16);
  const key = await wrapKey(ephemeral.privateKey, await importPublic(recipientPublicKey), salt, binding);
  return ['v1', ephemeral.publicKey, toBase64(salt), await seal(rawKey, key, binding)].join('.');
}

export async function unwrap(text, privateKey, binding) {
  const fields = text.split('.');
  if (fields.length !== 4 || fields[0] !== 'v1') throw new Error('malformed key wrap');
  const salt = fromBase64(fields[2]);
  if (salt.length !== 16) throw new Error('bad salt');
  const key = await wrapKey(privateKey, await importPublic(fields[1]), salt, binding);
  const raw = await open(fields[3], key, binding);
  if (raw.length !== 32) throw new Error('bad key size');
  return raw;
}

// A user's key record (the `me` object of the vault state) made from a master password.
export async function makeKeyRecord(userId, password, { iterations = 600000, keyVersion = 1, revision = 1 } = {}) {
  const salt = randomBytes(16);
  const userKey = randomBytes(32);
  const pair = await generateKeyPair();
  const masterKey = await derive(password, salt, iterations);
  return {
    userKey,
    privateKey: pair.privateKey,
    keys: {
      keyVersion,
      revision,
      kdf: { name: 'pbkdf2-sha256', iterations, salt: toBase64(salt) },
      publicKey: pair.publicKey,
      encryptedPrivateKey: await seal(pair.privateKeyDer, userKey, `private-key/${userId}/${keyVersion}`),
      masterWrappedKey: await seal(userKey, masterKey, `user-key/master/${userId}`),
    },
  };
}

// Eight groups of four upper-case hex digits: the first 16 bytes of SHA-256 of the DER public key.
export async function fingerprint(publicKey) {
  const digest = new Uint8Array(await subtle.digest('SHA-256', fromBase64(publicKey))).slice(0, 16);
  const hex = Buffer.from(digest).toString('hex').toUpperCase();
  return hex.match(/.{4}/g).join(' ');
}

// Opens a key record with the master password: the user key and the private key.
export async function unlock(userId, password, keys) {
  const masterKey = await derive(password, fromBase64(keys.kdf.salt), keys.kdf.iterations);
  const userKey = await open(keys.masterWrappedKey, masterKey, `user-key/master/${userId}`);
  const privateDer = await open(keys.encryptedPrivateKey, userKey, `private-key/${userId}/${keys.keyVersion}`);
  return { userKey, privateKey: await importPrivate(privateDer) };
}

export const readStdin = async () => {
  const chunks = [];
  for await (const chunk of process.stdin) chunks.push(chunk);
  return Buffer.concat(chunks).toString('utf8');
};
