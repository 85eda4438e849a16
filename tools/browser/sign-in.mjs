#!/usr/bin/env node
// The browser of the sign-in tests. xdg-open runs it as $BROWSER with the authorize URL that the program
// opened. It shows the page in the system's Chromium, headless, answers the identity page as the test asks
// and, as the desktop would, starts `norvvault <url>` with the "norvvault:" URL that the page redirects to.
//
// Environment: NORVVAULT_TEST_ANSWER is "pick:<text of the account's button>", "cancel" or "look" (show
// the page and close it); NORVVAULT_TEST_PROGRAM is the program to start; NORVVAULT_TEST_BROWSER_LOG is a
// file that receives one line per step. The callback URL carries an authorization code: it is not logged.
import { execFile } from 'node:child_process';
import { appendFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

const [url] = process.argv.slice(2);
const answer = process.env.NORVVAULT_TEST_ANSWER ?? '';
const log = (line) => appendFileSync(process.env.NORVVAULT_TEST_BROWSER_LOG, `${line}\n`);
setTimeout(() => {
  log('failed: timed out');
  process.exit(1);
}, 90_000).unref();

const run = (program, args) =>
  new Promise((resolve) => execFile(program, args, (error) => resolve(error ? error.code ?? 'failed' : 0)));

const profile = mkdtempSync(join(tmpdir(), 'norvvault-browser-'));
let context;
try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const page = context.pages()[0] ?? (await context.newPage());
  const redirect = page.waitForResponse((response) => (response.headers().location ?? '').startsWith('norvvault:'));
  redirect.catch(() => {});
  await page.goto(url);
  log(`shown: ${await page.title()}`);
  if (answer !== 'look') {
    const button = answer === 'cancel' ? 'Cancel' : answer.replace(/^pick:/, '');
    await page.getByRole('button', { name: button }).click();
    const callback = (await redirect).headers().location;
    log(`handed over: exit ${await run(process.env.NORVVAULT_TEST_PROGRAM, [callback])}`);
  }
} catch (error) {
  log(`failed: ${error.message.split('\n')[0]}`);
  process.exitCode = 1;
} finally {
  await context?.close();
  rmSync(profile, { recursive: true, force: true });
  log('closed');
}
