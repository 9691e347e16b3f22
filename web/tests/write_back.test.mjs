// Writing a pair back into the files it came from: both files, or neither.
import assert from "node:assert/strict";
import { join } from "node:path";
import { test } from "node:test";
import { ROOT } from "./support.mjs";

const { writeBack } = await import(join(ROOT, "build-web", "test", "write_back.mjs"));

/** A file handle over `store[name]`; its close fails when `failing` names it. */
function handle(store, name, failing = new Set()) {
  return {
    name,
    getFile: async () => new File([store[name]], name),
    createWritable: async () => {
      let written = null;
      return {
        write: async (bytes) => (written = bytes.slice()),
        close: async () => {
          if (failing.has(name)) throw new Error("disk full");
          store[name] = written;
        },
      };
    },
  };
}

const OLD = { main: new Uint8Array([1, 2, 3]), system: new Uint8Array([4, 5]) };
const NEW = [new Uint8Array([9, 9, 9]), new Uint8Array([8, 8])];

test("both files are written, and later writes compare against them", async () => {
  const store = { "zq8a.sav": OLD.main, "zq8s.sav": OLD.system };
  const files = [{ handle: handle(store, "zq8a.sav"), bytes: OLD.main },
                 { handle: handle(store, "zq8s.sav"), bytes: OLD.system }];
  assert.equal(await writeBack(files, NEW, () => false), "'zq8a.sav' and 'zq8s.sav' saved");
  assert.deepEqual([store["zq8a.sav"], store["zq8s.sav"]], NEW);
  // Written by this page: no question the next time.
  assert.equal(await writeBack(files, NEW, () => assert.fail("asked")), "'zq8a.sav' and 'zq8s.sav' saved");
});

test("a file another program changed is replaced only when the user says so", async () => {
  const store = { "zq8a.sav": new Uint8Array([7]), "zq8s.sav": OLD.system };
  const files = [{ handle: handle(store, "zq8a.sav"), bytes: OLD.main },
                 { handle: handle(store, "zq8s.sav"), bytes: OLD.system }];
  const questions = [];
  assert.equal(await writeBack(files, NEW, (q) => (questions.push(q), false)), "Nothing was written");
  assert.deepEqual(questions, ["zq8a.sav was changed by another program after it was loaded. Overwrite it?"]);
  assert.deepEqual([store["zq8a.sav"], store["zq8s.sav"]], [new Uint8Array([7]), OLD.system]);
});

test("when the second file cannot be written, the first gets its old bytes back", async () => {
  const store = { "zq8a.sav": OLD.main, "zq8s.sav": OLD.system };
  const failing = new Set(["zq8s.sav"]);
  const files = [{ handle: handle(store, "zq8a.sav", failing), bytes: OLD.main },
                 { handle: handle(store, "zq8s.sav", failing), bytes: OLD.system }];
  assert.match(await writeBack(files, NEW, () => true), /^Cannot write "zq8s.sav" .*keep their old contents$/);
  assert.deepEqual([store["zq8a.sav"], store["zq8s.sav"]], [OLD.main, OLD.system]);
  assert.deepEqual(files.map((f) => f.bytes), [OLD.main, OLD.system]);
});
