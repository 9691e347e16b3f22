// Writing a pair back into the files it was opened from, where the browser lets a page do so
// (the File System Access API): both files or, if the second cannot be written, the first put back.

/** The part of a FileSystemFileHandle used here. */
export interface FileHandle {
  name: string;
  getFile(): Promise<File>;
  createWritable(): Promise<{ write(data: Uint8Array): Promise<void>; close(): Promise<void> }>;
  requestPermission?(options: { mode: "readwrite" }): Promise<string>;
}

export interface Opened {
  handle: FileHandle;
  /** The bytes last read from or written to the file: what it holds unless another program wrote it. */
  bytes: Uint8Array;
}

function same(a: Uint8Array, b: Uint8Array) {
  return a.length === b.length && a.every((byte, k) => byte === b[k]);
}

async function write(handle: FileHandle, bytes: Uint8Array) {
  const writable = await handle.createWritable();
  await writable.write(bytes);
  await writable.close();  // the browser replaces the file only here, whole
}

/**
 * Writes `images[k]` into `files[k]`, in order. Asks before replacing a file that another
 * program changed since it was read; a refusal writes nothing. When a later file cannot be
 * written, the files already written get their old bytes back. Returns a sentence for the user.
 */
export async function writeBack(files: Opened[], images: Uint8Array[],
                                ask: (question: string) => boolean): Promise<string> {
  for (const file of files) {
    if (file.handle.requestPermission &&
        (await file.handle.requestPermission({ mode: "readwrite" })) !== "granted") {
      return `Cannot write "${file.handle.name}": the browser did not allow it`;
    }
    const now = new Uint8Array(await (await file.handle.getFile()).arrayBuffer());
    if (!same(now, file.bytes) &&
        !ask(`${file.handle.name} was changed by another program after it was loaded. Overwrite it?`)) {
      return "Nothing was written";
    }
  }
  const written: Opened[] = [];
  for (const [k, file] of files.entries()) {
    try {
      await write(file.handle, images[k]);
      written.push(file);
    } catch (error) {
      const lost: string[] = [];
      for (const done of written) {
        await write(done.handle, done.bytes).catch(() => lost.push(`"${done.handle.name}"`));
      }
      return `Cannot write "${file.handle.name}" (${String(error)}); ` + (lost.length === 0
        ? "the files keep their old contents"
        : `${lost.join(" and ")} could not be given its old contents back: save again or use the downloads`);
    }
  }
  files.forEach((file, k) => (file.bytes = images[k]));
  return files.map((file) => `'${file.handle.name}'`).join(" and ") + " saved";
}
