// What every page shares: the core, the status line, and the one way an edit goes in.
import type { Core, Layout, Outcome } from "./core";

export interface App {
  core: Core;
  layout: Layout;
  /** Tells the user something in the status line. */
  status(text: string): void;
  /** After any step: every page shows the model again and the undo entries are renamed. */
  refresh(): void;
  /** Runs an edit of the core; a refusal or a note goes to the status line. */
  edit(run: () => Outcome): Outcome;
}

export interface Page {
  root: HTMLElement;
  /** Shows the model's values; writes nothing. */
  show(): void;
}
