// Times an independent AMF decoder for Node (the amfjs package) on a reply that amf_bench
// wrote (--write-reply=FILE): the AMF 3 body value of the envelope, decoded whole, several
// rounds; prints the median in milliseconds. Run by decoders_side_by_side.sh.
//
//   node bench/node_decoder.js reply.bin [rounds]
'use strict';
const fs = require('fs');
const amfjs = require('amfjs');

const bytes = fs.readFileSync(process.argv[2]);
const rounds = Number(process.argv[3] || 15);

// The envelope: version, no headers, one body (target, response, length), then the switch
// to AMF 3 and the value.
let at = 2;
if (bytes.readUInt16BE(at) !== 0)
    throw new Error('expected a reply without headers');
at += 2;
if (bytes.readUInt16BE(at) !== 1)
    throw new Error('expected one body');
at += 2;
for (let i = 0; i < 2; ++i)
    at += 2 + bytes.readUInt16BE(at);
at += 4;
if (bytes[at] !== 0x11)
    throw new Error('expected the switch to AMF 3');
const value = bytes.subarray(at + 1);

function decodeOnce() {
    let pos = 0;
    const readable = {
        read(n) {
            const part = value.subarray(pos, pos + n);
            pos += n;
            return part;
        },
    };
    return new amfjs.AMFDecoder(readable).decode(amfjs.AMF3);
}

const times = [];
let posts = 0;
for (let r = 0; r < rounds; ++r) {
    const start = process.hrtime.bigint();
    const decoded = decodeOnce();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    posts = decoded && decoded.body && decoded.body.content ? decoded.body.content.length : -1;
}
times.sort((a, b) => a - b);
console.log(JSON.stringify({median_ms: times[Math.floor(times.length / 2)], posts, rounds,
                            bytes: bytes.length}));
