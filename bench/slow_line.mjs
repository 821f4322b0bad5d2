// A fresh browser context on the slow line the playground's benchmarks
// measure: Chromium's network emulation at 400 kbit/s each way and 400 ms of
// latency, nothing cached. Resolves to {context, page, cdp}.
export async function slowLineContext(browser) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 400, downloadThroughput: 400000 / 8, uploadThroughput: 400000 / 8,
  });
  return { context, page, cdp };
}
