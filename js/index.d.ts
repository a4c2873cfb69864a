// Types of finnish-guidance: Finnish voice guidance for OSRM routes.

/** The host's voice: a text-to-speech voice also speaks lane advice, landmarks and alerts. */
export type Voice = 'tts' | 'recorded';
export type Units = 'metric' | 'imperial';

/** A distance record of the module: a count in one unit. */
export interface DistanceRecord {
  format: number;
  unit: number;
  whole: number;
  decimal: number;
  fraction: number;
}

/**
 * Which distances the host calls negligible (not spoken): never, always, below a number of
 * metres (default 50, also as a text such as "50 m"), answers in turn ("script:0110", 1 =
 * negligible), or a function of the distance record.
 */
export type NegligibleRule = 'never' | 'always' | number | string | ((distance: DistanceRecord) => boolean);

export interface HostOptions {
  /** Default 'tts'. */
  voice?: Voice;
  /** Default 50 (metres). */
  negligible?: NegligibleRule;
}

export interface RouteOptions extends HostOptions {
  /** Default 'metric': metres below 1 km, then kilometres; 'imperial': yards, then miles. */
  units?: Units;
  /** A maneuver closer than this many metres to the one before is chained to it; default 100. */
  chainWithin?: number;
  /** How many following maneuvers one utterance takes at most, 0 to 3; default 2. */
  chainedSteps?: number;
  /** The name of each leg's destination, spoken on arrival instead of the street's name. */
  waypointNames?: string[];
  /** Default true; false leaves out the display line (display '', displayResult 0), which saves its work. */
  display?: boolean;
  /** Default true; false leaves the items out (an empty list), which saves making them. */
  items?: boolean;
  /** Default true; false leaves out the speakable text (speech ''), which saves its work. */
  speech?: boolean;
}

export interface StepOptions extends Omit<RouteOptions, 'waypointNames'> {
  /** Metres to the maneuver; without it a step on its own has no distance. */
  distance?: number;
  /** Which leg the step is on, and how many legs there are: an arrival is final on the last. */
  legIndex?: number;
  legCount?: number;
  /** The destination's name, for an arrival. */
  waypointName?: string;
}

/** One item of an utterance: a recorded word, free text for a text-to-speech voice, a pause. */
export type Item =
  | { kind: 'token'; id: number; text: string }
  | { kind: 'text'; text: string }
  | { kind: 'pause'; length: number };

export interface Utterance {
  /** The utterance as readable Finnish; a pause is shown as " |". */
  spoken: string;
  /** The same for a speech engine: pauses as the punctuation it pauses at, no markers, the phonetic form of a name. */
  speech: string;
  /** The display line of the first record. */
  display: string;
  items: Item[];
  spokenResult: number;
  displayResult: number;
}

export interface StepResult extends Utterance {
  /** What of the step the module could not express, in words; empty when nothing. */
  notes: string[];
  /** How many guidance records the utterance has, and how many following steps it chained. */
  records: number;
  chained: number;
}

export interface RouteStepResult extends StepResult {
  leg: number;
  step: number;
  /** The step's maneuver type and modifier, "turn right". */
  maneuver: string;
}

export interface Spoken {
  spoken: string;
  speech: string;
  items: Item[];
  result: number;
}

export interface Shown {
  display: string;
  result: number;
}

/** The part of an OSRM v5 route step that guidance reads; other fields are allowed. */
export interface OsrmStep {
  distance?: number;
  name?: string;
  ref?: string;
  pronunciation?: string;
  destinations?: string;
  exits?: string;
  mode?: string;
  rotary_name?: string;
  rotary_pronunciation?: string;
  driving_side?: string;
  maneuver: {
    type: string;
    modifier?: string;
    exit?: number;
    bearing_before?: number;
    bearing_after?: number;
    [field: string]: unknown;
  };
  intersections?: Array<{ lanes?: Array<{ indications: string[]; valid: boolean }>; [field: string]: unknown }>;
  [field: string]: unknown;
}

export interface OsrmLeg {
  steps: OsrmStep[];
  [field: string]: unknown;
}

export interface OsrmRoute {
  legs: OsrmLeg[];
  [field: string]: unknown;
}

export interface OsrmResponse {
  code?: string;
  message?: string;
  routes: OsrmRoute[];
  [field: string]: unknown;
}

/**
 * Where a step's maneuver is announced: far (farSeconds ahead at the step's speed, clamped to
 * farMinMetres..farMaxMetres, rounded down to a spoken distance), near (nearSeconds, clamped),
 * at the maneuver (atSeconds, clamped, said without a distance), never two points closer than
 * minGapSeconds, "jatka" from the start of steps of continueMinMetres or more; defaultSpeed
 * (metres per second) for a step without a duration; the banner's lanes from lanesFromMetres
 * before the maneuver. Defaults: 30 s (200-2 000 m), 10 s (50-400 m), 3 s (15-80 m), 5 s,
 * 2 000 m, 50 km/h, 500 m.
 */
export interface AnnouncementRule {
  farSeconds?: number;
  farMinMetres?: number;
  farMaxMetres?: number;
  nearSeconds?: number;
  nearMinMetres?: number;
  nearMaxMetres?: number;
  atSeconds?: number;
  atMinMetres?: number;
  atMaxMetres?: number;
  minGapSeconds?: number;
  continueMinMetres?: number;
  defaultSpeed?: number;
  lanesFromMetres?: number;
}

export interface AnnotateOptions {
  /** Default 'metric'. */
  units?: Units;
  /** Default 'tts'. */
  voice?: Voice;
  /** As for route(): default 100 metres and 2 maneuvers. */
  chainWithin?: number;
  chainedSteps?: number;
  announcements?: AnnouncementRule;
}

/** What to say, metres before the step's end. */
export interface VoiceInstruction {
  distanceAlongGeometry: number;
  /** Plain text for a speech engine. */
  announcement: string;
  /** SSML: <speak xml:lang="fi-FI">...</speak>. */
  ssmlAnnouncement: string;
}

export interface BannerComponent {
  type: 'text' | 'delimiter' | 'exit' | 'exit-number' | 'lane';
  text: string;
  /** A lane valid for the maneuver; false on every other component. */
  active: boolean;
  /** A lane's indications. */
  directions?: string[];
}

export interface BannerText {
  text: string;
  type?: string;
  modifier?: string;
  components: BannerComponent[];
  /** At roundabouts: the exit's angle, 180 straight across. */
  degrees?: number;
  driving_side?: 'left' | 'right';
}

/** What to show, from metres before the step's end. */
export interface BannerInstruction {
  distanceAlongGeometry: number;
  primary: BannerText;
  secondary?: BannerText;
  sub?: { text: string; components: BannerComponent[] };
}

/** A code: a number or one of the header's constant names, with or without its prefix. */
export type Code = number | string;

export interface LandmarkRecord {
  position?: Code;
  name?: string;
  category?: number;
  label?: string;
}

/** A guidance record by the field names of GuideInstruction; fields left out are zero or empty. */
export interface GuidanceRecord {
  instructionType?: Code;
  subType?: number;
  turnKind?: Code;
  ordinal?: number;
  direction?: Code;
  /** "300 m", "1,5 km", "12 km", "2 1/2 mi", "3/4 mi", "200 yd", "500 ft" or the record. */
  distance?: string | Partial<Record<keyof DistanceRecord, Code>>;
  featureOrdinal?: number;
  /** A number, a flag's name, or a list of names and numbers. */
  flags?: Code | Code[];
  landmark?: LandmarkRecord;
  laneSide?: Code;
  laneNumber?: number;
  laneCount?: number;
  roadNumber?: string;
  roadDirection?: string;
  exitNumber?: string;
  streetName?: string;
  streetNamePhonetic?: string;
  destinationNumber?: number;
  destinationName?: string;
  destinationNamePhonetic?: string;
  signpostText?: string;
  signpostTextPhonetic?: string;
}

export interface TrafficRecord {
  trafficType?: number;
  changeKind?: Code;
  onRoute?: boolean | number;
  distance?: GuidanceRecord['distance'];
}

export interface AlertRecord {
  alertText?: string;
  distance?: GuidanceRecord['distance'];
}

export interface PhraseRecord {
  phraseType?: Code;
  param?: number;
  /** The place name. */
  name?: string;
}

/** A request of the tool's request files: exactly one of the kinds, and a title and a note. */
export interface Request {
  title?: string;
  note?: string;
  guidance?: GuidanceRecord | GuidanceRecord[];
  traffic?: TrafficRecord;
  alert?: AlertRecord;
  phrase?: PhraseRecord;
  country?: number;
  token?: number;
  characters?: string;
}

/** A request's answer, in the shape of the tool's --json output. */
export interface Answer {
  kind: 'guidance' | 'traffic' | 'alert' | 'phrase' | 'country' | 'token' | 'characters';
  title?: string;
  note?: string;
  display?: { text: string; result: number };
  text?: { text: string; result: number };
  spoken?: { text: string; speech: string; result: number; items: Item[] };
}

/** A request file: a list of requests, or the list with a title and a note. */
export type RequestFile = Request[] | { title?: string; note?: string; requests: Request[] };

/** A request file's answers, in the shape of the tool's --json output. */
export interface Answers {
  module: { grammarId: number; grammarRevision: number; speechFileId: number };
  voice: Voice;
  /** The negligible-distance rule in words: "below 50 m", "never", "always", "in turn 0110". */
  negligible: string;
  title?: string;
  note?: string;
  requests: Array<Answer & { index: number }>;
}

export interface Finnish {
  readonly grammar: { grammarId: number; grammarRevision: number; speechFileId: number };
  readonly constants: Readonly<Record<string, number>>;
  compile(step: OsrmStep, options?: StepOptions): StepResult;
  route(response: OsrmResponse | OsrmRoute | OsrmLeg | OsrmStep | OsrmStep[], options?: RouteOptions): RouteStepResult[];
  annotate<T extends OsrmResponse | OsrmRoute | OsrmLeg>(response: T, options?: AnnotateOptions): T;
  guidance(records: GuidanceRecord | GuidanceRecord[], options?: HostOptions): Utterance;
  traffic(report: TrafficRecord, options?: HostOptions): Spoken;
  alert(alert: AlertRecord, options?: HostOptions): Spoken;
  phrase(phrase: PhraseRecord): Shown;
  country(code: number): Shown;
  token(id: number): { text: string; result: number };
  characters(text: string, options?: HostOptions): Spoken;
  request(request: Request, options?: HostOptions): Answer;
  requests(file: RequestFile, options?: HostOptions): Answers;
}

/**
 * Resolves when the package's module is ready. Node (and a worker) makes it at the first
 * call; a browser's main thread compiles WebAssembly asynchronously, so await this once
 * before the first call there.
 */
export declare function ready(): Promise<void>;

/** Grammar identification of the module. */
export declare const grammar: Finnish['grammar'];
/** Every numeric constant of the module's public header, by name (INSTRUCTION_TURN, FLAG_ROUNDABOUT, ...). */
export declare const constants: Finnish['constants'];

/** The utterance for one OSRM route step, chained with nothing (a step on its own). */
export declare function compile(step: OsrmStep, options?: StepOptions): StepResult;
/** Every step of an OSRM response (its first route), route, leg, step or list of steps. */
export declare function route(response: OsrmResponse | OsrmRoute | OsrmLeg | OsrmStep | OsrmStep[], options?: RouteOptions): RouteStepResult[];
/**
 * A copy of an OSRM response (every route), route or leg with voiceInstructions and
 * bannerInstructions (VoiceInstruction[], BannerInstruction[]) on every step, replacing any
 * it had, and voiceLocale "fi" on every route; leg i ends at the response's waypoint i + 1.
 */
export declare function annotate<T extends OsrmResponse | OsrmRoute | OsrmLeg>(response: T, options?: AnnotateOptions): T;
/** Guidance records spoken as one utterance (1 to 16 records) and the first one's display line. */
export declare function guidance(records: GuidanceRecord | GuidanceRecord[], options?: HostOptions): Utterance;
export declare function traffic(report: TrafficRecord, options?: HostOptions): Spoken;
export declare function alert(alert: AlertRecord, options?: HostOptions): Spoken;
export declare function phrase(phrase: PhraseRecord): Shown;
export declare function country(code: number): Shown;
export declare function token(id: number): { text: string; result: number };
export declare function characters(text: string, options?: HostOptions): Spoken;
export declare function request(request: Request, options?: HostOptions): Answer;
export declare function requests(file: RequestFile, options?: HostOptions): Answers;

/** A module instance of its own, from the WebAssembly bytes or a compiled module. */
export declare function instantiate(bytes: BufferSource | WebAssembly.Module): Promise<Finnish>;

/** Bad input: the message names the field ("step.maneuver.type: ..."), `path` holds it. */
export declare class InputError extends Error {
  readonly path: string;
}

/** The module did what a host does not allow (a token id outside the vocabulary, ...). */
export declare class ModuleFault extends Error {}
